#pragma once

// What the fake browser libraries tell the web panel's tests: each entry point reports its call
// (its name, the window, the text and the size it was given) to an observer that the test
// installs through the library's extra function FakeBrowserObserve.
using FakeBrowserObserver = void (*)(const char* call, void* window, const wchar_t* text, int width,
                                     int height);
using FakeBrowserObserveFunction = void (*)(FakeBrowserObserver observer);

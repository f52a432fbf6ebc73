#pragma once

// The body of every fake browser library: entry points that only report their calls. A library
// file sets FAKE_EMBED_RESULT (what embedding returns) and may set FAKE_WITHOUT_DISPLAY_STR (to
// lack that one entry point), then includes this once.
#include "FakeBrowser.h"
#include "webpanel/BrowserApi.h"

namespace {

FakeBrowserObserver g_observer = nullptr;

int Report(const char* call, void* window, const wchar_t* text = nullptr, int width = 0,
           int height = 0) {
    if (g_observer != nullptr) g_observer(call, window, text, width, height);
    return 0;
}

}  // namespace

extern "C" BROWSER_ENTRY_POINT void FakeBrowserObserve(FakeBrowserObserver observer) {
    g_observer = observer;
}

int EmbedBrowserObject(void* window) {
    Report("Embed", window);
    return FAKE_EMBED_RESULT;
}

int UnEmbedBrowserObject(void* window) {
    return Report("UnEmbed", window);
}

int DisplayHTMLPage(void* window, const wchar_t* address) {
    return Report("DisplayPage", window, address);
}

#ifndef FAKE_WITHOUT_DISPLAY_STR
int DisplayHTMLStr(void* window, const wchar_t* html) {
    return Report("DisplayHtml", window, html);
}
#endif

int ResizeBrowser(void* window, int width, int height) {
    return Report("Resize", window, nullptr, width, height);
}

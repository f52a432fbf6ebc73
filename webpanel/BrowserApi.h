#pragma once

// The five entry points of the browser library that the web panel loads at run time
// (libcwebpage.so beside the program). Each takes the panel's window first: the panel's QWidget*
// passed as void*, which works because the library and the program share one Qt. Each returns
// an integer; for EmbedBrowserObject, 0 means a browser now lives in the window and anything else
// is a failure. Text arguments are null-terminated wide strings.
#define BROWSER_ENTRY_POINT __attribute__((visibility("default")))
extern "C" {
BROWSER_ENTRY_POINT int EmbedBrowserObject(void* window);
BROWSER_ENTRY_POINT int UnEmbedBrowserObject(void* window);
BROWSER_ENTRY_POINT int DisplayHTMLPage(void* window, const wchar_t* address);
BROWSER_ENTRY_POINT int DisplayHTMLStr(void* window, const wchar_t* html);
BROWSER_ENTRY_POINT int ResizeBrowser(void* window, int width, int height);
}

using BrowserEmbedFunction = decltype(&EmbedBrowserObject);
using BrowserUnEmbedFunction = decltype(&UnEmbedBrowserObject);
using BrowserDisplayPageFunction = decltype(&DisplayHTMLPage);
using BrowserDisplayHtmlFunction = decltype(&DisplayHTMLStr);
using BrowserResizeFunction = decltype(&ResizeBrowser);

inline constexpr const char* kBrowserLibraryFileName = "libcwebpage.so";

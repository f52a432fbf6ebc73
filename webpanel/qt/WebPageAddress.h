#pragma once

#include <QString>

// The address the web panel shows: the setting "WebPage" when the user has set one, otherwise
// our own page shipped beside the program (AD/AD.html, a file: address), which needs no network.
QString WebPageAddress();

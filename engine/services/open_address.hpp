// Opens an outside web address in the desktop's browser.
//
//   OpenAddress("https://example.org/page");   // true when a browser was asked
//
// Only http and https addresses are opened. The opener (xdg-open) is started
// directly with the address as its one argument, never through a shell, so
// nothing in an address can run as a command. A hook, when set, takes the
// call instead (the playtest driver records what would have opened).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ravik {

bool OpenAddress(const std::string& url);
void SetOpenAddressHook(std::function<bool(const std::string& url)> hook);

}  // namespace ravik

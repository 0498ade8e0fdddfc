/*
 * Checks which addresses the browser port passes on. SdlBrowser is given a function in place of
 * the system's opener, so the tests record or refuse calls without starting a browser. open()
 * answers false when the address is turned down and also when that function returns false.
 */
#include "platform/sdl/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::sdl {
namespace {

TEST(SdlBrowserTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    SdlBrowser browser([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::vector<std::string> web = {
        "http://lockroom-games.example/more",
        "https://lockroom-games.example/store?id=7&from=end",
        "HTTPS://lockroom-games.example/",
    };
    // Covers other schemes, a missing scheme or host, spaces, a newline and a NUL. The string with
    // the NUL is built with an explicit length, as it would otherwise end at that byte.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "mailto:someone@lockroom-games.example",
        "ftp://lockroom-games.example/",
        "lockroom-games.example",
        "http://",
        "https://lockroom-games.example/a b",
        "https://lockroom-games.example/\nfile:///etc/passwd",
        std::string("https://lockroom-games.example/\0x", 34),
        " https://lockroom-games.example/",
        "",
    };
    for (const auto& url : web) {
        EXPECT_TRUE(browser.open(url, "_blank")) << url;
    }
    for (const auto& url : refused) {
        EXPECT_FALSE(browser.open(url, "_blank")) << "opened '" << url << "'";
    }
    EXPECT_EQ(opened, web) << "only the web addresses reach the system";
}

TEST(SdlBrowserTest, TellsWhenTheSystemCouldNotOpenTheAddress) {
    SdlBrowser browser([](const std::string&) { return false; });
    EXPECT_FALSE(browser.open("https://lockroom-games.example/", ""));
}

} // namespace
} // namespace engine::sdl

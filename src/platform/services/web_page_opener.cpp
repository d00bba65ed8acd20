/*
 * Checks a web address, records it, then either logs it or starts the opener on it as a child
 * process. An address joins the process-wide list before the headless check and the start, so one
 * whose opener fails to start is listed too. Reset empties the list and restores the default
 * opener and headless mode.
 */
#include "platform/services/web_page_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"

extern char** environ;

namespace {

std::vector<std::string> requests;

const bool kStaticsRegistered = Statics::Register(&WebPageOpener::Reset);

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool WebPageOpener::Acceptable(const std::string& url) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    size_t scheme = StartsWith(url, "https://") ? 8 : StartsWith(url, "http://") ? 7 : 0;
    return scheme != 0 && url.size() > scheme && url[scheme] != '/';
}

std::vector<std::string> WebPageOpener::Arguments(const std::string& url) { return {opener, url}; }

bool WebPageOpener::Open(const std::string& url) {
    (void)kStaticsRegistered;
    if (!Acceptable(url)) {
        Log::Error("WebPageOpener-Open-not an http or https address: '" + url + "'");
        return false;
    }
    requests.push_back(url);
    if (headless) {
        Log::Info("WebPageOpener: would open " + url + " (no window)");
        return true;
    }
    std::vector<std::string> arguments = Arguments(url);
    std::vector<char*> argv;
    // These pointers reach into the strings of `arguments`, which must stay unchanged until the
    // spawn call returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value; errno is not used.
    int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Log::Error("WebPageOpener-Open-cannot start " + opener + ": " + std::strerror(failed));
        return false;
    }
    Log::Info("WebPageOpener: " + opener + " " + url);
    // The opener hands the page to the browser and ends; waiting for it off the main thread keeps
    // the frame going and leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

const std::vector<std::string>& WebPageOpener::Requests() { return requests; }

void WebPageOpener::Reset() {
    requests.clear();
    opener = "xdg-open";
    headless = true;
}

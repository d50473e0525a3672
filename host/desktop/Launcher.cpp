/*
 * Starts programs detached from the game by forking twice, and builds mailto links whose parts are
 * encoded one by one so that their text cannot alter the link's structure.
 */
#include "host/desktop/Launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace host {

bool launchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // Everything the child needs is built before the fork: after it only plain system calls are made.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the strings in `arguments`, which outlive the call; execvp takes
    // non-const pointers but leaves the text alone.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild belongs to nobody once the child ends, so no zombie is left behind.
        setsid();
        if (fork() == 0) {
            const int quiet = open("/dev/null", O_RDWR);
            if (quiet >= 0) {
                dup2(quiet, STDIN_FILENO);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execvp(argv[0], argv.data());
            // _exit rather than exit, so that the exit handlers and unflushed output copied from
            // the game do not run a second time here.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // A signal may interrupt the wait, which is then taken up again. The first child exits right
    // after its own fork, so this is short.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string percentEncode(const std::string& text, const std::string& keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // A plain char may be negative for UTF-8 bytes, and the shift below would then index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~' || keep.find(c) != std::string::npos;
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes %20.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string mailtoLink(const std::string& to, const std::string& subject, const std::string& body) {
    return "mailto:" + percentEncode(to, "@") + "?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

}  // namespace host

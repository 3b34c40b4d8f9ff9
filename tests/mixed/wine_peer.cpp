/*
 * Runs the Windows lock program under Wine as a child process and talks to it over two pipes, one
 * command line out and one answer line back. Unavailable is to be asked first, because a program
 * that cannot be started shows only later, as an empty answer. Ask reads until a line is complete
 * and keeps surplus bytes in pending_ for the next call. The destructor sends quit, waits about
 * five seconds (100 times 50 ms) and then kills the child.
 */
#include "tests/mixed/wine_peer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mixedtest {

namespace {

constexpr int kAnswerTimeoutMs = 60000;

bool WineOnPath() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t from = 0;
    for (;;) {
        size_t colon = dirs.find(':', from);
        std::string dir = dirs.substr(from, colon == std::string::npos ? colon : colon - from);
        if (!dir.empty() && access((dir + "/wine").c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            return false;
        from = colon + 1;
    }
}

} // namespace

std::string WinePeer::Unavailable() {
    if (!std::filesystem::exists(BD_LOCK_PEER))
        return std::string("the Windows build has no ") + BD_LOCK_PEER +
               " (bash scripts/test_windows.sh builds it)";
    if (!WineOnPath())
        return "wine is not installed";
    if (!std::filesystem::exists(std::string(BD_WINEPREFIX) + "/system.reg"))
        return std::string("no Wine prefix at ") + BD_WINEPREFIX +
               " (bash scripts/test_windows.sh makes it)";
    return "";
}

WinePeer::WinePeer(const std::string& folder) {
    int in[2], out[2];
    if (pipe(in) != 0)
        return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The duplicates on standard input and output remain. A copy of in[1] left open here would
        // keep the peer from ever seeing the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("WINEPREFIX", BD_WINEPREFIX, 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        execlp("wine", "wine", BD_LOCK_PEER, static_cast<char*>(nullptr));
        // _exit ends the forked copy without running the test program's exit handlers or flushing
        // its buffers a second time.
        _exit(127);
    }
    // With the child's ends closed here, read returns 0 once the peer has ended, instead of
    // waiting on a writer that is this process itself.
    close(in[0]);
    close(out[1]);
    to_peer_ = in[1];
    from_peer_ = out[0];
    if (pid_ < 0) {
        close(to_peer_);
        close(from_peer_);
        to_peer_ = from_peer_ = -1;
    }
}

WinePeer::~WinePeer() {
    if (pid_ <= 0)
        return;
    const std::string quit = "quit\n";
    (void)!write(to_peer_, quit.data(), quit.size());
    close(to_peer_);
    // Give it a moment to end by itself; a peer that hangs is ended.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // Marks the child as reaped, so the kill below cannot hit a process that has since
            // been given its number.
            pid_ = -1;
            break;
        }
        usleep(50000);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(from_peer_);
}

std::string WinePeer::Ask(const std::string& command) {
    if (pid_ <= 0)
        return "";
    const std::string line = command + "\n";
    if (write(to_peer_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return "";
    for (;;) {
        size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string answer = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!answer.empty() && answer.back() == '\r')
                answer.pop_back();
            return answer;
        }
        pollfd p{from_peer_, POLLIN, 0};
        int ready = poll(&p, 1, kAnswerTimeoutMs);
        // A signal is no answer: poll again, with the full timeout.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "";
        char buf[4096];
        ssize_t n = read(from_peer_, buf, sizeof buf);
        if (n <= 0)
            return "";
        pending_.append(buf, static_cast<size_t>(n));
    }
}

} // namespace mixedtest

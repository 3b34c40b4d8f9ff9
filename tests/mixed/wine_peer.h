#pragma once
#include <string>
#include <sys/types.h>

namespace mixedtest {

// The Windows build's lock_peer.exe, run under Wine in a folder of the build machine: one
// command a line in, one answer a line out (see lock_peer.cpp).
class WinePeer {
public:
    // Why the peer cannot run here ("" when it can): no Windows build, no wine, no prefix.
    static std::string Unavailable();

    // Starts the peer with `folder` as its current directory.
    explicit WinePeer(const std::string& folder);
    ~WinePeer();
    WinePeer(const WinePeer&) = delete;
    WinePeer& operator=(const WinePeer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Sends `command` and returns the answer line; "" when the peer gave none in time.
    std::string Ask(const std::string& command);

private:
    pid_t pid_ = -1;
    int to_peer_ = -1;
    int from_peer_ = -1;
    std::string pending_;
};

} // namespace mixedtest

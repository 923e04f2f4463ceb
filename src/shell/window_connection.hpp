#pragma once

// The window system's connection as the event wait sleeps on it. Each
// window system has its own rules for reading its socket while others may
// read it too: the wait follows them through this.
class WindowConnection {
  public:
    virtual ~WindowConnection() = default;

    // Just before sleeping: the socket to sleep on (-1: none to be had), and
    // whether events are in already, so that there must be no sleep.
    struct Watch {
        int fd = -1;
        bool queued = false;
    };
    virtual Watch prepare() = 0;

    // Just after sleeping, when prepare() gave a socket: whether it had news.
    virtual void finish(bool /*readable*/) {}
};

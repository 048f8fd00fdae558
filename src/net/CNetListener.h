#pragma once
// Receives the connection's three events; implemented by the component that
// handles a lost connection. Each call must return promptly on the main thread.

class CNetListener {
public:
    virtual ~CNetListener() = default;
    // The socket was connected at the last check and is not now (repeats
    // every frame until the connection is closed or made again).
    virtual void OnConnectionLost() = 0;
    // A send while not connected; also once after a heartbeat time-out
    // once the socket is down.
    virtual void OnSendWhileDisconnected() = 0;
    // Every frame in which the connection is not connected.
    virtual void OnIdleWhileDisconnected() = 0;
};

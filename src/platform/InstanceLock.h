#pragma once

#include <QString>

// Tells whether another copy of the program is running for this user. The running copy holds an exclusive
// lock on a small file; the system drops the lock the moment its holder ends, however it ends, so a copy
// that was killed never blocks the next start.
class InstanceLock {
public:
    enum class State {
        Held,        // this object holds the lock: no other copy runs
        Taken,       // another process holds it
        Unavailable  // the lock file could not be made, so nothing can be told
    };

    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once, without waiting.
    State tryAcquire();
    void release();
    bool isHeld() const { return fd_ >= 0; }
    const QString& path() const { return path_; }

    // The program's lock: "Solvanti/Solvanti.lock" in the user's configuration folder
    // ($XDG_CONFIG_HOME, else ~/.config).
    static QString defaultPath();

private:
    QString path_;
    int fd_ = -1;
};

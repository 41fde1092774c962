#pragma once

/// A disk that takes a file's contents as they are written and refuses them when they are written out to it, as a full
/// one does that keeps writes back: while it lasts, every sync of a file fails for want of space.
class RefusingDisk {
public:
    RefusingDisk();
    ~RefusingDisk();
    RefusingDisk(const RefusingDisk&) = delete;
    RefusingDisk& operator=(const RefusingDisk&) = delete;
};

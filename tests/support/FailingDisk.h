#pragma once
// A disk that can be made to refuse writes, for the stores' failure paths: while it is installed,
// every SQLite file of the process goes through it. Full fails each write as a full disk does; ReadOnly
// refuses to create any file (a journal, a new database) and to write, as a read-only folder does;
// Unopenable refuses to open any file at all. Healthy passes everything through to the real disk.

struct sqlite3_vfs;

namespace rr::test {

class FailingDisk {
public:
    enum class Mode { Healthy, Full, ReadOnly, Unopenable };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void Set(Mode mode);

private:
    sqlite3_vfs* real = nullptr;
};

}  // namespace rr::test

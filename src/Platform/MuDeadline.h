#pragma once

namespace Platform {

// Bounds MuPDF's work on one page: while the object lives, a watchdog sets the abort flag of
// the page's cookie (fz_cookie::abort) once the page has taken `kPageSeconds`; MuPDF then stops at its next check and gives
// what it has. Damaged or hostile pages cannot hold a thread for longer.
class MuDeadline {
public:
    static constexpr double kPageSeconds = 30;

    explicit MuDeadline(int* abort, double seconds = kPageSeconds);
    ~MuDeadline();
    MuDeadline(const MuDeadline&) = delete;
    MuDeadline& operator=(const MuDeadline&) = delete;

    // Whether the watchdog stopped the work.
    bool expired() const;

private:
    int* m_abort;
};

}  // namespace Platform

#pragma once

#include <QString>

#include <optional>

struct VyrOCRProgressInfo {
    double progress = 0;  // percent, 0 to 100
};

// What a recognition asks its caller while it runs, possibly from any thread. Every member
// has an answer of its own, so a delegate overrides only what it cares about.
class VyrOCRProtocol {
public:
    virtual ~VyrOCRProtocol() = default;
    // Options of the Vision engine; the Tesseract engine does not consult them.
    virtual bool shouldPerformBest() { return true; }
    virtual bool shouldPerformLanguageCorrection() { return false; }
    virtual std::optional<QString> language() { return std::nullopt; }
    // True ends the recognition early, without a result.
    virtual bool isCancelledOCR() { return false; }
    virtual void progressOCR(const VyrOCRProgressInfo& info) { (void)info; }
};

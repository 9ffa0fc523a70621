#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace SmartPDF {

// Errors of decoding one image (the case names are the engine's log vocabulary).
class RawDecodingError {
public:
    enum class Case {
        noColorSpace,
        unkownColorSpace,
        cannotConstructImage,
        cannotReadSize,
        cannotReadBitsPerComponent,
        corruptColorSpace,
        noLookupTable,
    };

    // `filters`: the stream's filter names (without the slash), none without a "Filter".
    static RawDecodingError noColorSpace(std::optional<QStringList> filters) {
        RawDecodingError e(Case::noColorSpace);
        e.m_filters = std::move(filters);
        return e;
    }
    static RawDecodingError unkownColorSpace(QString name) {
        RawDecodingError e(Case::unkownColorSpace);
        e.m_name = std::move(name);
        return e;
    }
    static RawDecodingError cannotConstructImage() { return {Case::cannotConstructImage}; }
    static RawDecodingError cannotReadSize() { return {Case::cannotReadSize}; }
    static RawDecodingError cannotReadBitsPerComponent() {
        return {Case::cannotReadBitsPerComponent};
    }
    static RawDecodingError corruptColorSpace() { return {Case::corruptColorSpace}; }
    static RawDecodingError noLookupTable() { return {Case::noLookupTable}; }

    Case kind() const { return m_case; }
    const std::optional<QStringList>& filters() const { return m_filters; }
    const QString& name() const { return m_name; }

    // The case name, with its payload in parentheses: noColorSpace(["CCITTFaxDecode"]),
    // noColorSpace(nil), unkownColorSpace("CalRGB").
    QString description() const;

    bool operator==(const RawDecodingError&) const = default;

private:
    RawDecodingError(Case c) : m_case(c) {}

    Case m_case;
    std::optional<QStringList> m_filters;
    QString m_name;
};

}  // namespace SmartPDF

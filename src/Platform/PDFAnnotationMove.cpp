/*
 * Fits an annotation to a new page space by rewriting its dictionary in place. moveAnnotation maps
 * the rectangle and quadrilaterals through the transform; for a widget on a turned page it also
 * turns the appearance streams and the rotation entry, using the angle from quarterTurns.
 * Dictionaries and streams below the annotation are copied before they are changed, as other
 * annotations may share them.
 */
#include "Platform/PDFAnnotationMove.h"

#include "Platform/PDFNumbers.h"

#include <QRectF>

#include <cmath>
#include <vector>

namespace Platform {
namespace {

QPDFObjectHandle number(double value) { return QPDFObjectHandle::newReal(value, 4, true); }

// The turn alone, without scale or offset.
QTransform turnOf(const QTransform& t) {
    switch (quarterTurns(t)) {
    case 90: return QTransform(0, -1, 1, 0, 0, 0);
    case 180: return QTransform(-1, 0, 0, -1, 0, 0);
    case 270: return QTransform(0, 1, -1, 0, 0, 0);
    default: return {};
    }
}

// Every appearance stream of `ap` (/N, /R, /D: a stream, or a dictionary of states) replaced
// by a copy whose matrix also turns.
void turnAppearances(QPDFObjectHandle ap, const QTransform& turn) {
    auto turned = [&](QPDFObjectHandle stream) {
        QPDFObjectHandle copy = stream.copyStream();
        const std::vector<double> m = pdfNumbers(stream.getDict().getKey("/Matrix"));
        // Anything but six numbers counts as the identity, the default of the format.
        const QTransform before = m.size() == 6 ? QTransform(m[0], m[1], m[2], m[3], m[4], m[5])
                                                : QTransform();
        // Qt applies the left factor first: the form's own matrix, then the turn.
        const QTransform after = before * turn;
        copy.getDict().replaceKey(
            "/Matrix", QPDFObjectHandle::newArray({number(after.m11()), number(after.m12()),
                                                   number(after.m21()), number(after.m22()),
                                                   number(after.dx()), number(after.dy())}));
        return copy;
    };
    for (const char* key : {"/N", "/R", "/D"}) {
        QPDFObjectHandle entry = ap.getKey(key);
        if (entry.isStream()) {
            ap.replaceKey(key, turned(entry));
        } else if (entry.isDictionary()) {
            // The caller's shallow copy of `ap` still shares the dictionary of states, so a new
            // one is built.
            QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
            for (auto [state, stream] : entry.ditems())
                states.replaceKey(state, stream.isStream() ? turned(stream) : stream);
            ap.replaceKey(key, states);
        }
    }
}

}  // namespace

bool goesToImagePages(QPDFObjectHandle annotation, bool formFields) {
    if (!annotation.isDictionary()) return false;
    QPDFObjectHandle subtype = annotation.getKey("/Subtype");
    return subtype.isNameAndEquals("/Link") || (formFields && subtype.isNameAndEquals("/Widget"));
}

int quarterTurns(const QTransform& t) {
    // In a quarter turn x and y swap, so the diagonal is zero and the sign of m12 gives the
    // direction. Scale doesn't matter: (0, -2, 2, 0) is still 90. A mirror along one axis counts
    // as no turn.
    if (std::abs(t.m11()) < 1e-9 && std::abs(t.m22()) < 1e-9) return t.m12() < 0 ? 90 : 270;
    return t.m11() < 0 && t.m22() < 0 ? 180 : 0;
}

void moveAnnotation(QPDFObjectHandle annotation, const QTransform& toPage) {
    if (!annotation.isDictionary() || toPage.isIdentity()) return;
    const std::vector<double> r = pdfNumbers(annotation.getKey("/Rect"));
    if (r.size() == 4) {
        // A /Rect may name either pair of opposite corners. [100 200 50 100] is first normalized,
        // and at half scale becomes [25 50 50 100]. With y upwards, Qt's top is the lower edge, so
        // the corners come out lower left, then upper right.
        const QRectF moved = toPage.mapRect(QRectF(QPointF(r[0], r[1]), QPointF(r[2], r[3])).normalized());
        annotation.replaceKey("/Rect", QPDFObjectHandle::newArray(
                                           {number(moved.left()), number(moved.top()),
                                            number(moved.right()), number(moved.bottom())}));
    }
    const std::vector<double> q = pdfNumbers(annotation.getKey("/QuadPoints"));
    if (!q.empty() && q.size() % 2 == 0) {
        QPDFObjectHandle points = QPDFObjectHandle::newArray();
        // Points are mapped one by one in their order, so the quadrilaterals turn with the page.
        // An odd count of numbers leaves the entry as it was.
        for (size_t i = 0; i + 1 < q.size(); i += 2) {
            const QPointF p = toPage.map(QPointF(q[i], q[i + 1]));
            points.appendItem(number(p.x()));
            points.appendItem(number(p.y()));
        }
        annotation.replaceKey("/QuadPoints", points);
    }
    const int turns = quarterTurns(toPage);
    if (turns == 0 || !annotation.getKey("/Subtype").isNameAndEquals("/Widget")) return;
    QPDFObjectHandle ap = annotation.getKey("/AP");
    if (ap.isDictionary()) {
        ap = ap.shallowCopy();
        turnAppearances(ap, turnOf(toPage));
        annotation.replaceKey("/AP", ap);
    }
    // The turn viewers give appearances they make themselves (counter-clockwise, while the
    // page turned clockwise).
    QPDFObjectHandle mk = annotation.getKey("/MK");
    mk = mk.isDictionary() ? mk.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle was = mk.getKey("/R");
    const int before = was.isInteger() ? int(was.getIntValue()) : 0;
    // The remainder of a negative number is negative in C++, hence the added 360: from 0, a turn
    // of 90 gives -90 and then 270.
    mk.replaceKey("/R", QPDFObjectHandle::newInteger(((before - turns) % 360 + 360) % 360));
    annotation.replaceKey("/MK", mk);
}

}  // namespace Platform

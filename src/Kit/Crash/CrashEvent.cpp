/*
 * Builds the JSON form of events and breadcrumbs, new event identifiers and a one-line text for
 * logs. CrashEvent::toJson writes the fixed fields first and then adds the optional ones,
 * converting each breadcrumb through its own toJson and the exception with its frames in place.
 * Neither conversion changes its object or reads the clock, so serializing the same event twice
 * gives the same content.
 */
#include "Kit/Crash/CrashEvent.h"

#include <QJsonArray>
#include <QUuid>

namespace {

// Converts to UTC before formatting, so 14:00 at an offset of +2 hours becomes 12:00:00.000Z.
QString isoTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

QJsonObject CrashBreadcrumb::toJson() const {
    QJsonObject crumb{{"timestamp", isoTime(timestamp)},
                      {"type", "default"},
                      {"category", category},
                      {"level", crashLevelName(level)}};
    if (!data.isEmpty()) crumb.insert("data", QJsonObject::fromVariantMap(data));
    return crumb;
}

QString CrashEvent::newEventId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

QJsonObject CrashEvent::toJson() const {
    QJsonObject event{{"event_id", eventId},
                      {"timestamp", isoTime(timestamp)},
                      {"platform", "native"},
                      {"level", crashLevelName(level)},
                      {"logger", "quillo"},
                      {"sdk", QJsonObject{{"name", "quillo.crash"}, {"version", QUILLO_VERSION}}}};
    // From here on a field without a value is left out, not written as an empty string or list.
    if (!message.isEmpty()) event.insert("message", QJsonObject{{"formatted", message}});
    if (!release.isEmpty()) event.insert("release", release);
    if (!environment.isEmpty()) event.insert("environment", environment);
    if (!userId.isEmpty()) event.insert("user", QJsonObject{{"id", userId}});
    if (!contexts.isEmpty()) event.insert("contexts", contexts);
    if (!breadcrumbs.empty()) {
        QJsonArray values;
        for (const auto& crumb : breadcrumbs) values.append(crumb.toJson());
        event.insert("breadcrumbs", QJsonObject{{"values", values}});
    }
    if (exception) {
        QJsonObject value{{"type", exception->type},
                          {"value", exception->value},
                          {"mechanism", QJsonObject{{"type", exception->mechanism},
                                                    {"handled", exception->handled}}}};
        if (!exception->frames.empty()) {
            // The protocol lists frames from the outermost call to the innermost.
            QJsonArray frames;
            for (auto it = exception->frames.rbegin(); it != exception->frames.rend(); ++it) {
                // The address travels as text, so 255 becomes "0xff"; a reader that holds JSON
                // numbers as doubles would lose digits above 2^53.
                QJsonObject frame{
                    {"instruction_addr", QStringLiteral("0x%1").arg(it->address, 0, 16)}};
                if (!it->module.isEmpty()) frame.insert("package", it->module);
                if (!it->function.isEmpty()) frame.insert("function", it->function);
                if (!it->file.isEmpty()) frame.insert("filename", it->file);
                // Zero is the default of CrashFrame::line and stands for an unknown line.
                if (it->line > 0) frame.insert("lineno", it->line);
                frames.append(frame);
            }
            value.insert("stacktrace", QJsonObject{{"frames", frames}});
        }
        event.insert("exception", QJsonObject{{"values", QJsonArray{value}}});
    }
    return event;
}

QString CrashEvent::description() const {
    QString what = message;
    if (what.isEmpty() && exception) what = exception->type + QStringLiteral(": ") + exception->value;
    // This form of arg fills all markers in one pass, so a "%2" inside the message stays as it is.
    return QStringLiteral("<CrashEvent %1 level=%2 \"%3\">")
        .arg(eventId, crashLevelName(level), what.left(120));
}

#include "Kit/Scan/ScanDevice.h"

QString ScanDevice::title() const {
    const QString both = (vendor + QLatin1Char(' ') + model).trimmed();
    return both.isEmpty() ? name : both;
}

bool isFeederSource(const QString& source) {
    // The names drivers give their feeders: "Automatic Document Feeder", "ADF", "ADF Duplex",
    // "Document Feeder", "Feeder".
    return source.contains(QLatin1String("ADF"), Qt::CaseSensitive) ||
           source.contains(QLatin1String("feeder"), Qt::CaseInsensitive) ||
           source.contains(QLatin1String("duplex"), Qt::CaseInsensitive);
}

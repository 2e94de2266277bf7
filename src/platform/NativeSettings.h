#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The per-user native store of the values filed under `name`, opened afresh.
std::unique_ptr<QSettings> openNativeSettings(const QString& name);

// Why a save to the file `location` did not land; QSettings
// itself only says "access error".
QString whySaveFailed(const QString& location);

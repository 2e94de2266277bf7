#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The per-user native store of the values filed under `name`, opened afresh.
std::unique_ptr<QSettings> openNativeSettings(const QString& name);

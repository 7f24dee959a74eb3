// The MIME database as the package leaves it, for the Qt tests: the type it installs beside the
// system's own, compiled by update-mime-database into a temporary folder, the only one Qt (and
// any tool started with the same environment) then reads.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <filesystem>

#include "test_files.h"

// Builds the database in home and points XDG_DATA_DIRS and XDG_DATA_HOME at it; false where
// update-mime-database failed.
inline bool UseThePackagesMimeDatabase(const quintara::testing::TempFolder& home) {
    const std::filesystem::path packages = home / "mime/packages";
    std::filesystem::create_directories(packages);
    std::filesystem::copy_file(QUINTARA_MIME_XML, packages / "quintara.xml");
    std::filesystem::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                               packages / "freedesktop.org.xml");
    if (QProcess::execute("update-mime-database", {QString::fromStdString(home / "mime")}) != 0)
        return false;
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(home.Path().string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home / "home"));
    return true;
}

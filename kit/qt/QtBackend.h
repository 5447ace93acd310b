// The real backend: Qt windows, widgets and events behind the kit core.
#pragma once

#include "kit/KitCore.h"

#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace kit::qt {

// Creates the QApplication (when there is none yet) with the kit's font and
// installs the Qt backend into the kit.
void install(int& argc, char** argv);

// For tests: the client (drawing) widget of a kit window, its top-level
// widget, and the text shown in one part (1-based) of its status bar.
QWidget* clientWidget(int window);
QWidget* windowWidget(int window);
std::string statusBarText(int window, int part);
// The window of a shown or hidden dialog (by load identifier) and the widget
// of one of its fields (tab pages by their page number).
QWidget* dialogWidget(int dialog);
QWidget* fieldWidget(int dialog, int field);

// The file selection's filters in DIALOG: each shown as its description
// and its patterns as written ("Data Files (*.DAT)"), matching names
// without regard to case.
void setFileFilters(QFileDialog& dialog, const std::vector<FileFilter>& filters);

// Opens the local file PATH in the desktop's web browser. With xdg-open on
// the PATH it is watched for a moment: false when it cannot start or ends
// with a failure (no browser on the machine); one still running has started
// a browser. Without it Qt's own browser search decides.
bool openInBrowser(const std::string& path);

}  // namespace kit::qt

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vexkor {

struct FileDialogRequest {
    QString title;
    QString filter;        // Qt form: "Beschreibung (*muster)"
    QString defaultSuffix; // without the dot
    QString startFolder;   // empty: the dialog's own choice; a file in it: the proposed name
    bool mustExist = true;
    // The filter's description already names what it shows, so the pattern is not added
    // to it a second time.
    bool hidePattern = false;
};

// Open and save dialogs behind one seam, so tests can answer them.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    // Qt's own dialogs also work where no native one exists (offscreen, minimal desktops).
    explicit QtFileDialogs(bool nonNative = false) : nonNative_(nonNative) {}
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;

private:
    std::optional<QString> run(QWidget* parent, const FileDialogRequest& request, bool open);
    bool nonNative_;
};

} // namespace vexkor

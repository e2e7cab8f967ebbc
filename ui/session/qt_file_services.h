#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "files/file_session.h"

class QFileDialog;
class QWidget;

namespace kaz {

// The desktop's dialogs and message boxes for loading, saving and questions.
class QtFileServices : public FileServices {
public:
    // `owner` gives the window the boxes belong to at the moment they open.
    explicit QtFileServices(std::function<QWidget*()> owner);

    std::optional<FileChoice> RunFileDialog(const FileDialogSetup& setup) override;
    void ShowWarning(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

    // "caption|pattern|caption|pattern..." as Qt's dialog takes it: each caption stays as
    // written, and the Windows pattern *.* (every file) becomes * so names without a dot
    // are shown too.
    static QStringList NameFilters(const std::string& filter);

    // The file dialog of RunFileDialog, set up but not shown: it opens in a directory that
    // can be listed safely and never looks into a file's content to show it.
    static std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner,
                                                       const FileDialogSetup& setup);

private:
    std::function<QWidget*()> m_owner;
};

}  // namespace kaz

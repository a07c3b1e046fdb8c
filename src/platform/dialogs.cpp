#include "platform/dialogs.h"
#include <QCoreApplication>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {

namespace {
DialogScript g_script;

// Whether a file chooser takes a scripted answer.
bool scriptedFiles() {
    return g_script.active && !g_script.realFileDialogs;
}

// Qt's save dialog steps into a folder whose name is typed and accepted; this
// one takes that name as the answer.
class NewFolderDialog : public QFileDialog {
public:
    NewFolderDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(QFileDialog::DontUseNativeDialog); // a native one would step in as well
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }
    QString answer;

    void accept() override {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        const QFileInfo typedInfo(directory(), typed);
        if (!typed.isEmpty() && typed != QLatin1String("..") && typedInfo.isDir()) {
            answer = QDir::cleanPath(typedInfo.absoluteFilePath());
            QDialog::accept();
            return;
        }
        const QStringList chosen = selectedFiles();
        QFileDialog::accept();
        if (result() == QDialog::Accepted && !chosen.isEmpty()) answer = chosen.first();
    }
};

// Takes the next scripted chooser answer; an unscripted question counts as a cancel.
QStringList nextFiles(const QString& question) {
    if (g_script.files.empty()) {
        g_script.unanswered << question;
        return {};
    }
    QStringList r = g_script.files.front();
    g_script.files.pop_front();
    return r;
}
} // namespace

DialogScript& script() {
    return g_script;
}

void startScript() {
    g_script = DialogScript{};
    g_script.active = true;
}

void stopScript() {
    g_script = DialogScript{};
}

QString displayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return shown;
}

void showMessage(QWidget* parent, const QString& text) {
    if (g_script.active) {
        g_script.messages << text;
        return;
    }
    QMessageBox::information(parent, QCoreApplication::translate("NewFolderDialog", "Kavelo"),
                             displayText(text));
}

void showError(QWidget* parent, const QString& text) {
    if (g_script.active) {
        g_script.errors << text;
        return;
    }
    QMessageBox::critical(parent, QCoreApplication::translate("NewFolderDialog", "Error"),
                          displayText(text));
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
    if (g_script.active) {
        if (g_script.yesNo.empty()) {
            g_script.unanswered << text;
            return false;
        }
        bool r = g_script.yesNo.front();
        g_script.yesNo.pop_front();
        return r;
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter) {
    if (scriptedFiles()) {
        g_script.openFilters << filter;
        QStringList r = nextFiles(QStringLiteral("open: ") + title);
        return r.isEmpty() ? QString() : r.first();
    }
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QStringList openFileNames(QWidget* parent, const QString& title, const QString& dir,
                          const QString& filter) {
    if (scriptedFiles()) {
        g_script.openFilters << filter;
        return nextFiles(QStringLiteral("open many: ") + title);
    }
    return QFileDialog::getOpenFileNames(parent, title, dir, filter);
}

QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                     const QString& filter, bool askOverwrite) {
    if (scriptedFiles()) {
        g_script.saveStarts << dir;
        QStringList r = nextFiles(QStringLiteral("save: ") + title);
        return r.isEmpty() ? QString() : r.first();
    }
    return QFileDialog::getSaveFileName(parent, title, dir, filter, nullptr,
                                        askOverwrite ? QFileDialog::Options()
                                                     : QFileDialog::DontConfirmOverwrite);
}

QString newFolderName(QWidget* parent, const QString& title, const QString& folder,
                      const QString& name) {
    if (scriptedFiles()) {
        g_script.saveStarts << folder + u'/' + name;
        QStringList r = nextFiles(QStringLiteral("save: ") + title);
        return r.isEmpty() ? QString() : r.first();
    }
    NewFolderDialog dialog(parent, title);
    dialog.setDirectory(folder);
    dialog.selectFile(name); // a name, not a path: never a step into it
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.answer;
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) {
    if (scriptedFiles()) {
        QStringList r = nextFiles(QStringLiteral("folder: ") + title);
        return r.isEmpty() ? QString() : r.first();
    }
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

QString inputText(QWidget* parent, const QString& title, const QString& label,
                  const QString& initial, bool* ok, bool password) {
    if (g_script.active) {
        if (g_script.texts.empty()) {
            g_script.unanswered << label;
            *ok = false;
            return {};
        }
        const DialogScript::Text a = g_script.texts.front();
        g_script.texts.pop_front();
        *ok = a.ok;
        return a.ok ? a.text : QString();
    }
    return QInputDialog::getText(parent, title, label,
                                 password ? QLineEdit::Password : QLineEdit::Normal, initial, ok);
}

} // namespace platform

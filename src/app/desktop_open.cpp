#include "app/desktop_open.h"

#include "app/desktop/command_line.h"
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "photo/viewer/viewer_window.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/wait_for.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <deque>

void raiseMainWindow(TMainForm& form) {
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    form.raise();
    form.activateWindow();
}

namespace {

// The files handed to one main window, in the order they came.
class HandOver : public QObject {
public:
    explicit HandOver(TMainForm* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("kavelo-hand-over"));
        m_next.setSingleShot(true);
        connect(&m_next, &QTimer::timeout, this, &HandOver::drain);
    }

    static HandOver& of(TMainForm& form) {
        if (auto* h = form.findChild<HandOver*>(QStringLiteral("kavelo-hand-over"),
                                                Qt::FindDirectChildrenOnly))
            return *h;
        return *new HandOver(&form);
    }

    void add(const QStringList& addresses, bool tellRefused) {
        Handed h{parseCommandLine(QStringList{QStringLiteral("kavelo"), QStringLiteral("--")} +
                                  addresses),
                 tellRefused, m_arrivals++};
        // A refusal while one is on screen is folded into it at once.
        if (!h.line.refused.isEmpty() && foldedInto(h, Kind::Refused)) return;
        m_queue.push_back(std::move(h));
        if (!m_next.isActive()) m_next.start(0);
    }

private:
    enum class Kind { Refused, Missing }; // the messages a hand-over can end with

    struct Handed {
        CommandLine line;
        bool tellRefused;
        quint64 arrival;
    };

    // What holds the window: whatever runs an event loop of its own, which an
    // open must not enter, and an open already under way.
    bool held() const {
        const PlayerState& s = State();
        return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
               platform::waiting() || m_form->Opening() ||
               (s.MediaPlayer && s.MediaPlayer->Loading());
    }

    bool foldedInto(const Handed& h, Kind kind) const {
        if (m_showing == int(kind)) return true;
        const auto it = m_shownUntil.constFind(int(kind));
        return it != m_shownUntil.constEnd() && h.arrival < *it;
    }

    // A film superseded by a later one kept with it: only one can play.
    bool superseded(size_t i) const {
        if (m_queue[i].line.picture) return false;
        for (size_t k = i + 1; k < m_queue.size(); ++k) {
            const CommandLine& later = m_queue[k].line;
            if (!later.file.isEmpty() && !later.picture &&
                (later.several || platform::isRegularFile(later.file)))
                return true;
        }
        return false;
    }

    void drain() {
        if (m_draining || !m_form) return; // the running drain goes on in order
        m_draining = true;
        while (!m_queue.empty() && !m_form->Closing()) {
            if (held()) {
                // No signal says a modal window has gone: look again shortly.
                m_next.start(50);
                break;
            }
            const bool skip = superseded(0);
            Handed h = std::move(m_queue.front());
            m_queue.pop_front();
            if (!skip) open(h);
        }
        if (m_form && m_form->Closing()) m_queue.clear();
        m_draining = false;
    }

    void tell(const Handed& h, Kind kind, const QString& message) {
        if (foldedInto(h, kind)) return;
        m_showing = int(kind);
        platform::showMessage(m_form, message);
        m_showing = -1;
        // Every one of its kind that came while it was on screen is said with it.
        m_shownUntil[int(kind)] = m_arrivals;
    }

    void open(const Handed& h) {
        const CommandLine& c = h.line;
        if (h.tellRefused && !c.refused.isEmpty()) tell(h, Kind::Refused, c.refused);
        if (c.file.isEmpty()) return;
        TMainForm& form = *m_form;
        // Several files, a folder, a playlist or an address: one list.
        if (c.several) {
            if (!form.po->isEnabled() && form.ps->isEnabled()) form.FormShortCut(Qt::Key_S);
            form.OpenSeveral(c.files);
            return;
        }
        if (!platform::isRegularFile(c.file)) {
            tell(h, Kind::Missing, texts::FileMissing());
            return;
        }
        if (c.picture) {
            if (form.PhotoWindow)
                form.PhotoWindow->filesDropped({c.file}); // shown there, as a drop shows it
            else
                form.OpenCommandLinePicture(c.file);
            return;
        }
        if (!form.po->isEnabled() && form.ps->isEnabled()) form.FormShortCut(Qt::Key_S);
        form.OpenCommandLineFile(c.file);
    }

    QPointer<TMainForm> m_form;
    std::deque<Handed> m_queue;
    QTimer m_next;
    bool m_draining = false;
    quint64 m_arrivals = 0;
    int m_showing = -1;               // the kind of message on screen, if any
    QHash<int, quint64> m_shownUntil; // a kind of message, and the arrivals it answered
};

} // namespace

void openFromDesktop(TMainForm& form, const QStringList& addresses, bool tellRefused) {
    HandOver::of(form).add(addresses, tellRefused);
}

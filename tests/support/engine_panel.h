#pragma once
// An engine's caption shown on its panel, as the main window wires it.

#include "engine/engine_state.h"
#include "widgets/panel.h"

#include <QPointer>

inline CaptionSink captionOn(TPanel* panel) {
    return [p = QPointer<TPanel>(panel)](const QString& caption) {
        if (p) p->setCaption(caption);
    };
}

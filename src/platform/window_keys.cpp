#include "platform/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace vexkor {
namespace {

// Controls whose tops lie this close are read as one row.
constexpr int kRowTolerance = 6;

// Any focus at all: a radio button gives up Tab while another of its group is focused.
bool takesTab(const QWidget* w) {
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy();
}

bool holdsFocusable(const QWidget* w) {
    const auto children = w->findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* c) { return !c->isWindow() && takesTab(c); });
}

void collect(QWidget* parent, QList<QWidget*>& out) {
    QList<QWidget*> items;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (takesTab(w) || holdsFocusable(w))
            items.append(w);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (qsizetype start = 0; start < items.size();) {
        qsizetype end = start + 1;
        while (end < items.size() && items[end]->y() - items[start]->y() <= kRowTolerance)
            ++end;
        std::stable_sort(items.begin() + start, items.begin() + end,
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        start = end;
    }
    for (QWidget* w : items) {
        if (takesTab(w))
            out.append(w);
        else
            collect(w, out);
    }
}

QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

bool usable(QChar c) {
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

// Where the mark goes: word starts first, then any letter; -1 when every letter is taken.
qsizetype markPlace(const QString& caption, const QSet<QChar>& taken) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        if (wordStart && usable(caption[i]) && !taken.contains(caption[i].toUpper()))
            return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (usable(caption[i]) && !taken.contains(caption[i].toUpper()))
            return i;
    }
    return -1;
}

class DialogKeys : public QObject {
public:
    DialogKeys(QWidget* window, std::function<QAbstractButton*()> defaultButton,
               std::function<void()> cancel)
        : QObject(window), window_(window), defaultButton_(std::move(defaultButton)),
          cancel_(std::move(cancel)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show) {
            useReadingOrder(window_);
            giveMnemonics(window_);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // Key presses reach the window only when the focused control left them.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            if (cancel_)
                cancel_();
            else
                window_->close();
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QAbstractButton* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button || button->window() != window_)
            button = defaultButton_ ? defaultButton_() : nullptr;
        if (button && button->isVisible() && button->isEnabled())
            button->click();
        return true;
    }

private:
    QWidget* window_;
    std::function<QAbstractButton*()> defaultButton_;
    std::function<void()> cancel_;
};

} // namespace

QList<QWidget*> readingOrder(QWidget* window) {
    QList<QWidget*> order;
    collect(window, order);
    return order;
}

void useReadingOrder(QWidget* window) {
    const QList<QWidget*> order = readingOrder(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QString withoutMnemonic(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain.append(caption[i]);
    }
    return plain;
}

void giveMnemonics(QWidget* window) {
    QList<QAbstractButton*> buttons;
    for (QWidget* w : readingOrder(window)) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            buttons.append(b);
    }
    // Buttons that cannot take the focus still answer their mnemonic.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!buttons.contains(b) && b->window() == window)
            buttons.append(b);
    }
    QSet<QChar> taken;
    for (const QAbstractButton* b : buttons) {
        const QChar mark = mnemonicOf(b->text());
        if (!mark.isNull())
            taken.insert(mark);
    }
    for (QAbstractButton* b : buttons) {
        if (!qobject_cast<QPushButton*>(b) || !mnemonicOf(b->text()).isNull())
            continue;
        QString caption = b->text();
        const qsizetype place = markPlace(caption, taken);
        if (place < 0)
            continue;
        taken.insert(caption[place].toUpper());
        caption.insert(place, QLatin1Char('&'));
        b->setText(caption);
    }
}

void useDialogKeys(QWidget* window, std::function<QAbstractButton*()> defaultButton,
                   std::function<void()> cancel) {
    new DialogKeys(window, std::move(defaultButton), std::move(cancel));
}

} // namespace vexkor

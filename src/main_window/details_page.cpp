#include "main_window/details_page.h"

#include "context/undo_keys.h"
#include "core/prompter.h"
#include "handling/detail_values.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "handling/value_rules.h"
#include "handling/vehicle_table.h"
#include "platform/program_style.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace vexkor {
namespace {

constexpr int kLabelX = 6;
constexpr int kRow = 23;
constexpr int kRowHeight = 20;
constexpr int kFlagRow = 18;
constexpr int kTabsY = 2 * kRow + 8;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, label->sizeHint().width(), kRowHeight);
    return label;
}

QString columnName(int column) {
    return helpItem(column);
}

// Which bit a box stands for, and its value in the column.
QString bitTip(int bit) {
    return QStringLiteral("Bit %1, Wert %2")
        .arg(bit)
        .arg(QString::number(quint32{1} << bit, 16).toUpper());
}

QString fileForm(QString text) {
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

DetailsPage::DetailsPage(ProgramState& state, ValueHistory& history, Prompter& prompter,
                         std::function<int()> currentVehicle, QWidget* page, QObject* parent)
    : QObject(parent), state_(state), history_(history), prompter_(prompter),
      currentVehicle_(std::move(currentVehicle)), page_(page) {}

void DetailsPage::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    build();
    const int vehicle = currentVehicle_();
    if (state_.doc.hasRow(vehicle))
        ShowVehicle(vehicle);
}

void DetailsPage::build() {
    QWidget* p = page_;
    const int col = kLabelX +
                    std::max({p->fontMetrics().horizontalAdvance(columnName(33)),
                              p->fontMetrics().horizontalAdvance(columnName(35))}) +
                    8;
    captions_[33] = makeLabel(p, QStringLiteral("L_BFL"), columnName(33), kLabelX, 4);
    CB_FL = new QComboBox(p);
    CB_FL->setObjectName(QStringLiteral("CB_FL"));
    CB_FL->setGeometry(col, 4, 90, kRowHeight);
    const int rearX = col + 90 + 12;
    captions_[34] = makeLabel(p, QStringLiteral("L_BRL"), columnName(34), rearX, 4);
    CB_RL = new QComboBox(p);
    CB_RL->setObjectName(QStringLiteral("CB_RL"));
    const int rearCol = rearX + captions_[34]->width() + 8;
    CB_RL->setGeometry(rearCol, 4, std::min(90, p->width() - rearCol - 2), kRowHeight);
    for (QComboBox* box : {CB_FL, CB_RL}) {
        for (std::size_t i = 0; i < lightTypeNames().size(); ++i)
            box->addItem(
                QStringLiteral("%1 \u2013 %2").arg(i).arg(QString::fromUtf16(lightTypeNames()[i])));
    }
    captions_[35] = makeLabel(p, QStringLiteral("L_BAG"), columnName(35), kLabelX, 4 + kRow);
    E_AG = new QLineEdit(p);
    E_AG->setObjectName(QStringLiteral("E_AG"));
    E_AG->setGeometry(col, 4 + kRow, 90, kRowHeight);
    useFlatFrame(E_AG);
    passUndoKeys(E_AG);
    E_AG->installEventFilter(this);

    TS_D = new QTabBar(p);
    TS_D->setObjectName(QStringLiteral("TS_D"));
    TS_D->addTab(columnName(31));
    TS_D->addTab(columnName(32));
    TS_D->setDrawBase(false);
    TS_D->setGeometry(0, kTabsY, p->width(), 22);
    SB_MF = buildFlags(31, CB_MF, L_MF, kTabsY + 22);
    SB_HF = buildFlags(32, CB_HF, L_HF, kTabsY + 22);
    SB_HF->hide();
    L_HF->hide();
    captions_[32]->hide();

    connect(CB_FL, &QComboBox::activated, this, &DetailsPage::CB_FLChange);
    connect(CB_RL, &QComboBox::activated, this, &DetailsPage::CB_RLChange);
    connect(E_AG, &QLineEdit::textEdited, this, &DetailsPage::E_AGChange);
    connect(TS_D, &QTabBar::currentChanged, this, &DetailsPage::TS_DChange);
}

// The column's text above its 32 boxes, one row per bit with the public name beside it.
QScrollArea* DetailsPage::buildFlags(int column, std::array<QCheckBox*, 32>& boxes, QLabel*& text,
                                     int y) {
    QWidget* p = page_;
    const bool model = column == ColWagenDetails;
    const QString prefix = model ? QStringLiteral("MF") : QStringLiteral("HF");
    captions_[static_cast<std::size_t>(column)] = makeLabel(
        p, QStringLiteral("L_B") + prefix, QStringLiteral("Wert (hexadezimal):"), kLabelX, y + 2);
    text = makeLabel(p, QStringLiteral("L_") + prefix, QString(),
                     captions_[static_cast<std::size_t>(column)]->geometry().right() + 8, y + 2);
    text->setMinimumWidth(80);
    text->resize(p->width() - text->x() - 2, kRowHeight);

    auto* area = new QScrollArea(p);
    area->setObjectName(QStringLiteral("SB_") + prefix);
    area->setFrameShape(QFrame::StyledPanel);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(false);
    const int top = y + kRowHeight + 4;
    area->setGeometry(0, top, p->width(), p->height() - top - 2);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("P_") + prefix);
    const std::array<FlagName, 32>& names = model ? modelFlagNames() : handlingFlagNames();
    const int inner = p->width() - area->verticalScrollBar()->sizeHint().width() - 4;
    int boxWidth = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const FlagName& flag = names[static_cast<std::size_t>(bit)];
        const bool named = flag.name[0] != '\0';
        auto* box =
            new QCheckBox(named ? QString::fromUtf16(flag.caption)
                                : QStringLiteral("Bit %1").arg(bit, 2, 10, QLatin1Char('0')),
                          content);
        box->setObjectName(QStringLiteral("CB_%1%2").arg(prefix).arg(bit, 2, 10, QLatin1Char('0')));
        boxWidth = std::max(boxWidth, box->sizeHint().width());
        boxes[static_cast<std::size_t>(bit)] = box;
        connect(box, &QCheckBox::clicked, this, [this, column, bit] { CB_FlagClick(column, bit); });
    }
    const int nameX = 4 + boxWidth + 6;
    for (int bit = 0; bit < 32; ++bit) {
        QCheckBox* box = boxes[static_cast<std::size_t>(bit)];
        const int rowY = 2 + bit * kFlagRow;
        box->setGeometry(4, rowY, boxWidth, kFlagRow);
        const FlagName& flag = names[static_cast<std::size_t>(bit)];
        auto* name = new QLabel(flag.name[0] != '\0' ? QString::fromLatin1(flag.name)
                                                     : QStringLiteral("(ohne Namen)"),
                                content);
        name->setObjectName(QStringLiteral("L_%1%2").arg(prefix).arg(bit, 2, 10, QLatin1Char('0')));
        name->setTextFormat(Qt::PlainText);
        name->setToolTip(bitTip(bit));
        QPalette grey = name->palette();
        grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        name->setPalette(grey);
        name->setGeometry(nameX, rowY, std::max(0, inner - nameX), kFlagRow);
    }
    content->resize(inner, 2 + 32 * kFlagRow + 2);
    area->setWidget(content);
    return area;
}

void DetailsPage::TS_DChange(int index) {
    const bool model = index == 0;
    SB_MF->setVisible(model);
    L_MF->setVisible(model);
    captions_[31]->setVisible(model);
    SB_HF->setVisible(!model);
    L_HF->setVisible(!model);
    captions_[32]->setVisible(!model);
}

void DetailsPage::ShowVehicle(int vehicle) {
    if (!built_ || !state_.doc.hasRow(vehicle))
        return;
    ++typingSession_;
    showFlags(ColWagenDetails, vehicle);
    showFlags(ColHandlingDetails, vehicle);
    showLight(CB_FL, ColFrontlichter, vehicle);
    showLight(CB_RL, ColHecklichter, vehicle);
    showAnimationGroup(vehicle);
}

void DetailsPage::showColumn(int column) {
    if (!built_)
        return;
    if (column == ColWagenDetails || column == ColHandlingDetails)
        TS_D->setCurrentIndex(column == ColWagenDetails ? 0 : 1);
}

bool DetailsPage::holds(int vehicle, int column) const {
    return column < state_.doc.valuesHeld(vehicle);
}

QString DetailsPage::lackingTip(int vehicle, int column) const {
    return missingColumnText(state_.GetVehicleValue(vehicle, ColName),
                             state_.doc.valuesHeld(vehicle), column);
}

void DetailsPage::showFlags(int column, int vehicle) {
    const bool model = column == ColWagenDetails;
    std::array<QCheckBox*, 32>& boxes = model ? CB_MF : CB_HF;
    QLabel* text = model ? L_MF : L_HF;
    const QString value = state_.GetVehicleValue(vehicle, column);
    const bool held = holds(vehicle, column);
    const std::optional<quint32> bits = held ? parseFlagText(value) : std::nullopt;
    text->setText(held ? value : QStringLiteral("(kein Wert)"));
    QString tip;
    if (!held) {
        tip = lackingTip(vehicle, column);
    } else if (!bits) {
        tip = QStringLiteral("\u201E%1\u201C ist keine Hexadezimalzahl; der Text bleibt, wie er "
                             "ist.")
                  .arg(fileForm(value).left(64));
    } else if (const qsizetype unread = unreadFlagDigits(value); unread > 0) {
        tip = QStringLiteral("\u201E%1\u201C hat %2 Ziffern; das Spiel liest nur die letzten 8 "
                             "(%3). Die Kästchen zeigen diese; %4")
                  .arg(value.left(64), QString::number(value.size()), value.right(8),
                       unread == 1 ? QStringLiteral("die Ziffer davor bleibt, wie sie ist.")
                                   : QStringLiteral("die Ziffern davor bleiben, wie sie sind."));
    }
    text->setToolTip(tip);
    for (int bit = 0; bit < 32; ++bit) {
        QCheckBox* box = boxes[static_cast<std::size_t>(bit)];
        const QSignalBlocker quiet(box);
        box->setChecked(bits && (*bits >> bit) & 1U);
        box->setEnabled(bits.has_value());
        box->setToolTip(!bits           ? tip
                        : tip.isEmpty() ? bitTip(bit)
                                        : bitTip(bit) + QLatin1Char('\n') + tip);
    }
    mark(column, tip);
}

void DetailsPage::showLight(QComboBox* box, int column, int vehicle) {
    const QString value = state_.GetVehicleValue(vehicle, column);
    const bool held = holds(vehicle, column);
    const QSignalBlocker quiet(box);
    // A text the page has no entry for is shown as it stands, as a fifth entry.
    while (box->count() > static_cast<int>(lightTypeNames().size()))
        box->removeItem(box->count() - 1);
    const std::optional<int> type = lightTypeOf(value);
    if (type) {
        box->setCurrentIndex(*type);
    } else {
        box->addItem(value.isEmpty() ? QStringLiteral("(kein Wert)") : fileForm(value).left(64));
        box->setCurrentIndex(box->count() - 1);
    }
    box->setEnabled(held);
    const QString tip = !held  ? lackingTip(vehicle, column)
                        : type ? QString()
                        : value.isEmpty()
                            ? QStringLiteral("In der Datei steht hier kein Wert.")
                            : QStringLiteral("In der Datei steht \u201E%1\u201C; der Text bleibt, "
                                             "bis Sie diesen Wert ändern.")
                                  .arg(fileForm(value).left(64));
    box->setToolTip(held ? QString() : tip);
    mark(column, tip);
}

void DetailsPage::showAnimationGroup(int vehicle) {
    const QString value = state_.GetVehicleValue(vehicle, ColAnimationsgruppe);
    const bool held = holds(vehicle, ColAnimationsgruppe);
    const QSignalBlocker quiet(E_AG);
    const bool single = isSingleNumber(value);
    E_AG->setMaxLength(single ? 9 : 32767);
    E_AG->setText(single ? value : fileForm(value));
    E_AG->setReadOnly(!single);
    E_AG->setEnabled(held);
    const QString tip = held ? QString() : lackingTip(vehicle, ColAnimationsgruppe);
    E_AG->setToolTip(!held || single
                         ? tip
                         : QStringLiteral("Die Spalte hält hier den Rest einer längeren Zeile; "
                                          "er bleibt, wie er ist."));
    mark(ColAnimationsgruppe, tip);
}

// As on the other pages: a caption in red, underlined, with the tip that says why.
void DetailsPage::mark(int column, const QString& tip) {
    QLabel* caption = captions_[static_cast<std::size_t>(column)];
    if (!caption)
        return;
    const bool marked = !tip.isEmpty();
    QFont font = caption->font();
    font.setUnderline(marked);
    caption->setFont(font);
    if (marked) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
        caption->setPalette(palette);
    } else {
        caption->setPalette(QPalette());
    }
    caption->setToolTip(tip);
}

void DetailsPage::CB_FlagClick(int column, int bit) {
    ProgramState& s = state_;
    const int vehicle = currentVehicle_();
    if (!s.doc.hasRow(vehicle))
        return;
    const QString old = s.GetVehicleValue(vehicle, column);
    const std::optional<quint32> before = parseFlagText(old);
    if (!before || !holds(vehicle, column)) {
        showFlags(column, vehicle);
        return;
    }
    const std::array<QCheckBox*, 32>& boxes = column == ColWagenDetails ? CB_MF : CB_HF;
    const quint32 mask = quint32{1} << bit;
    const quint32 bits =
        boxes[static_cast<std::size_t>(bit)]->isChecked() ? *before | mask : *before & ~mask;
    // Written like the file's text, so a box clicked twice gives that back byte for byte.
    s.SetVehicleValue(vehicle, column, flagText(bits, old, s.doc.savedValue(vehicle, column)));
    showFlags(column, vehicle);
}

void DetailsPage::storeLight(QComboBox* box, int column) {
    ProgramState& s = state_;
    const int vehicle = currentVehicle_();
    const int index = box->currentIndex();
    if (!s.doc.hasRow(vehicle))
        return;
    if (holds(vehicle, column) && index >= 0 && index < static_cast<int>(lightTypeNames().size())) {
        const QString text = QString::number(index);
        if (text != s.GetVehicleValue(vehicle, column))
            s.SetVehicleValue(vehicle, column, text);
    }
    showLight(box, column, vehicle);
}

void DetailsPage::CB_FLChange() {
    storeLight(CB_FL, ColFrontlichter);
}

void DetailsPage::CB_RLChange() {
    storeLight(CB_RL, ColHecklichter);
}

bool DetailsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E_AG && event->type() == QEvent::FocusOut)
        ++typingSession_;
    return QObject::eventFilter(watched, event);
}

void DetailsPage::E_AGChange() {
    if (E_AG->isReadOnly() || !holds(currentVehicle_(), ColAnimationsgruppe))
        return;
    // One undo step for what is typed in one go into the field of one vehicle.
    const qint64 vehicle = std::max(0, currentVehicle_());
    history_.beginStep(valueCaption(ColAnimationsgruppe),
                       ((typingSession_ << 32) | (vehicle << 6) | ColAnimationsgruppe) + 1);
    storeAnimationGroup();
    history_.endStep();
}

void DetailsPage::storeAnimationGroup() {
    const QString typed = E_AG->text();
    const int caret = E_AG->cursorPosition();
    const QString filtered = StoreEditedValue(state_, prompter_, currentVehicle_(), typed, kInteger,
                                              kNoSign, ColAnimationsgruppe);
    if (filtered == typed)
        return;
    E_AG->setText(filtered);
    E_AG->setCursorPosition(std::clamp(caret - 1, 0, static_cast<int>(filtered.size())));
}

int DetailsPage::columnOf(const QWidget* control) const {
    if (!built_ || !control)
        return -1;
    if (control == CB_FL)
        return ColFrontlichter;
    if (control == CB_RL)
        return ColHecklichter;
    if (control == E_AG)
        return ColAnimationsgruppe;
    if (std::find(CB_MF.begin(), CB_MF.end(), control) != CB_MF.end())
        return ColWagenDetails;
    if (std::find(CB_HF.begin(), CB_HF.end(), control) != CB_HF.end())
        return ColHandlingDetails;
    if (control == TS_D)
        return TS_D->currentIndex() == 0 ? ColWagenDetails : ColHandlingDetails;
    return -1;
}

} // namespace vexkor

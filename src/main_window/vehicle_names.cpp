#include "main_window/vehicle_names.h"

#include "core/line_view.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"

#include <QComboBox>
#include <QListView>

namespace vexkor {
namespace {

// Where the name's text could be shown as one starting with `text`: the document holds it
// as stored (display form) or as the file has it (decimal point, shown as a comma). Sets
// `unsure` when a point decided it, which only the shown name can settle.
bool mayStartWith(LineView held, QStringView text, bool& unsure) {
    if (held.size() < text.size())
        return false;
    unsure = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = held[i];
        const char16_t t = text[i].unicode();
        if (c == u'.') {
            unsure = true;
            if (t != u'.' && t != u',')
                return false;
        } else if (c != t) {
            return false;
        }
    }
    return true;
}

} // namespace

VehicleNameModel::VehicleNameModel(const ProgramState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {
    rows_ = state_.doc.vehicleCount();
}

int VehicleNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QModelIndex VehicleNameModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rows_)
        return {};
    return createIndex(row, 0);
}

QVariant VehicleNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return name(index.row());
}

void VehicleNameModel::reset() {
    beginResetModel();
    rows_ = state_.doc.vehicleCount();
    endResetModel();
}

void VehicleNameModel::clear() {
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

bool VehicleNameModel::appendVehicle(int vehicle) {
    if (vehicle != rows_ || vehicle >= state_.doc.vehicleCount())
        return false;
    beginInsertRows(QModelIndex(), vehicle, vehicle);
    ++rows_;
    endInsertRows();
    return true;
}

void VehicleNameModel::removeVehicle(int vehicle) {
    if (vehicle < 0 || vehicle >= rows_)
        return;
    beginRemoveRows(QModelIndex(), vehicle, vehicle);
    --rows_;
    endRemoveRows();
}

QString VehicleNameModel::name(int vehicle) const {
    // Out of the document's range while it changes under the box: no name rather than
    // another vehicle's.
    if (vehicle < 0 || vehicle >= rows_)
        return {};
    return state_.GetVehicleValue(vehicle, ColName);
}

int VehicleNameModel::first(const QString& text, bool whole) const {
    if (text.isEmpty())
        return -1;
    const HandlingDocument& doc = state_.doc;
    for (int v = 0; v < doc.vehicleCount(); ++v) {
        bool unsure = false;
        const LineView held = doc.textView(v, ColName);
        // A point is shown as a comma: the shown name is as long as the held one.
        if ((whole && held.size() != text.size()) || !mayStartWith(held, text, unsure))
            continue;
        if (!unsure || state_.GetVehicleValue(v, ColName).startsWith(text, Qt::CaseSensitive))
            return v;
    }
    return -1;
}

ChosenVehicleName::ChosenVehicleName(QComboBox* box, const VehicleNameModel* names)
    : QObject(box), name_(names->name(box->currentIndex())) {
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, names](int vehicle) { name_ = names->name(vehicle); });
}

void showVehicleNames(QComboBox* box, VehicleNameModel* names) {
    box->setModel(names);
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
}

} // namespace vexkor

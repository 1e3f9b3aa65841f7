#include "handling/vehicle_kind.h"

#include "handling/detail_values.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"

namespace vexkor {
namespace {

struct KindEntry {
    VehicleKind kind;
    int bit;
    const char16_t* name;
    const char16_t* plural;
};

// In bit order: the first set bit is the one that wins.
constexpr std::array<KindEntry, 4> kFlagKinds = {{
    {VehicleKind::Bike, 24, u"Motorrad", u"Motorräder"},
    {VehicleKind::Heli, 25, u"Hubschrauber", u"Hubschrauber"},
    {VehicleKind::Plane, 26, u"Flugzeug", u"Flugzeuge"},
    {VehicleKind::Boat, 27, u"Boot", u"Boote"},
}};

const KindEntry* entryOf(VehicleKind kind) {
    for (const KindEntry& e : kFlagKinds) {
        if (e.kind == kind)
            return &e;
    }
    return nullptr;
}

} // namespace

VehicleKind vehicleKindOfFlags(quint32 modelFlags) {
    for (const KindEntry& e : kFlagKinds) {
        if (modelFlags & (1U << e.bit))
            return e.kind;
    }
    return VehicleKind::Car;
}

VehicleKind vehicleKindOfFlagText(QStringView modelFlags) {
    const std::optional<quint32> bits = parseFlagText(modelFlags);
    return bits ? vehicleKindOfFlags(*bits) : VehicleKind::Car;
}

VehicleKind vehicleKind(const HandlingDocument& doc, int vehicle) {
    if (!doc.hasRow(vehicle))
        return VehicleKind::Car;
    return asUtf16(doc.textView(vehicle, ColWagenDetails),
                   [](QStringView flags) { return vehicleKindOfFlagText(flags); });
}

int vehicleKindBit(VehicleKind kind) {
    const KindEntry* e = entryOf(kind);
    return e ? e->bit : -1;
}

QString vehicleKindName(VehicleKind kind) {
    const KindEntry* e = entryOf(kind);
    return e ? QString::fromUtf16(e->name) : QStringLiteral("Auto");
}

QString vehicleKindPlural(VehicleKind kind) {
    const KindEntry* e = entryOf(kind);
    return e ? QString::fromUtf16(e->plural) : QStringLiteral("Autos");
}

} // namespace vexkor

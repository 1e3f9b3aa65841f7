#include "handling/detail_values.h"

#include <algorithm>

namespace vexkor {

const std::array<FlagName, 32>& modelFlagNames() {
    static const std::array<FlagName, 32> names = {{
        {"IS_VAN", u"Lieferwagen"},
        {"IS_BUS", u"Bus"},
        {"IS_LOW", u"Tiefer Wagen"},
        {"IS_BIG", u"Großer Wagen"},
        {"REVERSE_BONNET", u"Haube öffnet nach vorn"},
        {"HANGING_BOOT", u"Heckklappe hängt oben"},
        {"TAILGATE_BOOT", u"Ladeklappe nach unten"},
        {"NOSWING_BOOT", u"Kofferraum schwingt nicht"},
        {"NO_DOORS", u"Keine Türen"},
        {"TANDEM_SEATS", u"Sitze hintereinander"},
        {"SIT_IN_BOAT", u"Sitzhaltung wie im Boot"},
        {"CONVERTIBLE", u"Cabrio"},
        {"NO_EXHAUST", u"Kein Auspuff"},
        {"DBL_EXHAUST", u"Doppelter Auspuff"},
        {"NO1FPS_LOOK_BEHIND", u"Kein Rückblick innen"},
        {"FORCE_DOOR_CHECK", u"Türen immer prüfen"},
        {"AXLE_F_NOTILT", u"Vorderachse kippt nicht"},
        {"AXLE_F_SOLID", u"Starre Vorderachse"},
        {"AXLE_F_MCPHERSON", u"McPherson vorn"},
        {"AXLE_F_REVERSE", u"Vorderachse umgekehrt"},
        {"AXLE_R_NOTILT", u"Hinterachse kippt nicht"},
        {"AXLE_R_SOLID", u"Starre Hinterachse"},
        {"AXLE_R_MCPHERSON", u"McPherson hinten"},
        {"AXLE_R_REVERSE", u"Hinterachse umgekehrt"},
        {"IS_BIKE", u"Motorrad"},
        {"IS_HELI", u"Hubschrauber"},
        {"IS_PLANE", u"Flugzeug"},
        {"IS_BOAT", u"Boot"},
        {"BOUNCE_PANELS", u"Lose Karosserieteile"},
        {"DOUBLE_RWHEELS", u"Doppelte Hinterräder"},
        {"FORCE_GROUND_CLEARANCE", u"Bodenfreiheit erzwingen"},
        {"IS_HATCHBACK", u"Schrägheck"},
    }};
    return names;
}

const std::array<FlagName, 32>& handlingFlagNames() {
    static const std::array<FlagName, 32> names = {{
        {"1G_BOOST", u"Schub im 1. Gang"},
        {"2G_BOOST", u"Schub im 2. Gang"},
        {"NPC_ANTI_ROLL", u"Kippschutz (Computer)"},
        {"NPC_NEUTRAL_HANDL", u"Neutral gelenkt (Computer)"},
        {"NO_HANDBRAKE", u"Keine Handbremse"},
        {"STEER_REARWHEELS", u"Hinterradlenkung"},
        {"HB_REARWHEEL_STEER", u"Handbremse lenkt hinten"},
        {"ALT_STEER_OPT", u"Andere Lenkung"},
        {"WHEEL_F_NARROW2", u"Vorderräder sehr schmal"},
        {"WHEEL_F_NARROW", u"Vorderräder schmal"},
        {"WHEEL_F_WIDE", u"Vorderräder breit"},
        {"WHEEL_F_WIDE2", u"Vorderräder sehr breit"},
        {"WHEEL_R_NARROW2", u"Hinterräder sehr schmal"},
        {"WHEEL_R_NARROW", u"Hinterräder schmal"},
        {"WHEEL_R_WIDE", u"Hinterräder breit"},
        {"WHEEL_R_WIDE2", u"Hinterräder sehr breit"},
        {"HYDRAULIC_GEOM", u"Hydraulik-Fahrwerk"},
        {"HYDRAULIC_INST", u"Hydraulik eingebaut"},
        {"HYDRAULIC_NONE", u"Keine Hydraulik möglich"},
        {"NOS_INST", u"Lachgas eingebaut"},
        {"OFFROAD_ABILITY", u"Geländegängig"},
        {"OFFROAD_ABILITY2", u"Sehr geländegängig"},
        {"HALOGEN_LIGHTS", u"Halogenscheinwerfer"},
        {"PROC_REARWHEEL_1ST", u"Hinterräder zuerst"},
        {"USE_MAXSP_LIMIT", u"Höchstgeschwindigkeit halten"},
        {"LOW_RIDER", u"Lowrider"},
        {"STREET_RACER", u"Straßenrenner"},
        {"", u""},
        {"SWINGING_CHASSIS", u"Schwingende Karosserie"},
        {"", u""},
        {"", u""},
        {"", u""},
    }};
    return names;
}

std::optional<quint32> parseFlagText(const QString& text) {
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint32>(digit);
    }
    return value;
}

QString flagText(quint32 value, const QString& like) {
    const bool lower =
        std::any_of(like.begin(), like.end(), [](QChar c) { return c >= u'a' && c <= u'f'; });
    QString digits = QString::number(value, 16);
    if (!lower)
        digits = digits.toUpper();
    return digits.rightJustified(like.size(), QLatin1Char('0'));
}

const std::array<const char16_t*, 4>& lightTypeNames() {
    static const std::array<const char16_t*, 4> names = {u"lang", u"klein", u"groß", u"hoch"};
    return names;
}

std::optional<int> lightTypeOf(const QString& text) {
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'3')
        return text[0].unicode() - u'0';
    return std::nullopt;
}

bool isSingleNumber(const QString& text) {
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace vexkor

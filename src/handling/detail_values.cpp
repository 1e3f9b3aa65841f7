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
        {"DOUBLE_EXHAUST", u"Doppelter Auspuff"},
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

namespace {

// The game reads this many digits of a flag text, the low 32 bits.
constexpr qsizetype kReadDigits = 8;

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The digit `place` places from the right.
QChar digitAt(QStringView text, qsizetype place) {
    return text[text.size() - 1 - place];
}

// The case of the letter nearest to `place`, where the text has one.
std::optional<bool> lowerNear(QStringView text, qsizetype place) {
    for (qsizetype distance = 0; distance < text.size() + place; ++distance) {
        for (const qsizetype at : {place - distance, place + distance}) {
            if (at < 0 || at >= text.size())
                continue;
            const QChar c = digitAt(text, at);
            if (hexDigit(c) >= 10)
                return c.unicode() >= u'a';
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<quint32> parseFlagText(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<quint32>(digit); // the higher digits fall out
    }
    return value;
}

qsizetype unreadFlagDigits(QStringView text) {
    return parseFlagText(text) ? std::max<qsizetype>(0, text.size() - kReadDigits) : 0;
}

QString flagText(quint32 value, const QString& now, const QString& reference) {
    const qsizetype unread = unreadFlagDigits(now);
    const QStringView read = QStringView(now).mid(unread);
    const QStringView like = parseFlagText(reference) ? QStringView(reference) : QStringView(now);
    const QStringView likeRead = like.last(std::min(like.size(), kReadDigits));
    qsizetype needed = 1;
    while (needed < kReadDigits && (value >> (4 * needed)) != 0)
        ++needed;
    const qsizetype width = unread > 0 ? kReadDigits : std::max(likeRead.size(), needed);
    QString text(width, QLatin1Char('0'));
    for (qsizetype place = 0; place < width; ++place) {
        const int digit = static_cast<int>((value >> (4 * place)) & 0xFU);
        QChar c;
        if (place < read.size() && hexDigit(digitAt(read, place)) == digit) {
            c = digitAt(read, place);
        } else if (digit < 10) {
            c = QLatin1Char(static_cast<char>('0' + digit));
        } else {
            const bool lower =
                lowerNear(likeRead, place).value_or(lowerNear(read, place).value_or(false));
            c = QLatin1Char(static_cast<char>((lower ? 'a' : 'A') + digit - 10));
        }
        text[width - 1 - place] = c;
    }
    return now.left(unread) + text;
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

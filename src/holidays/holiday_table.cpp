// The public holidays of each country, from its laws (see holiday_table.h
// for the form of a record). Each record's comment names the law that
// makes the day a day off; the years are those the law was in force.
#include "holidays/holiday_table.h"

namespace kalendro {
namespace holiday_table {

namespace {

// ---------------------------------------------------------------------
// Germany: the Länder's Feiertagsgesetze, and the Einigungsvertrag for
// 3 October. Before 1990 the table holds the Federal Republic's days.
namespace de {
constexpr Subdivision kSubdivisions[] = {
    {"BB"}, {"BE"}, {"BW"}, {"BY"}, {"HB"}, {"HE"}, {"HH"}, {"MV"},
    {"NI"}, {"NW"}, {"RP"}, {"SH"}, {"SL"}, {"SN"}, {"ST"}, {"TH"},
};
constexpr Record kRecords[] = {
    // Every Land's Feiertagsgesetz (e.g. FTG Bayern Art. 1 Abs. 1 Nr. 1)
    Fixed(1, 1, "New Year's Day", "Neujahr"),
    // FTG Baden-Württemberg § 1, FTG Bayern Art. 1, FTG Sachsen-Anhalt § 2 (since 1991)
    Fixed(1, 6, "Epiphany", "Heilige Drei Könige").In("DE-BW DE-BY"),
    Fixed(1, 6, "Epiphany", "Heilige Drei Könige").In("DE-ST").Since(1991),
    // Berliner Feiertagsgesetz § 1 (since 2019); FTG Mecklenburg-Vorpommern § 2 (since 2023)
    Fixed(3, 8, "International Women's Day", "Internationaler Frauentag").In("DE-BE").Since(2019),
    Fixed(3, 8, "International Women's Day", "Internationaler Frauentag").In("DE-MV").Since(2023),
    // Every Land's Feiertagsgesetz
    Easter(-2, "Good Friday", "Karfreitag"),
    // Feiertagsgesetz Brandenburg § 2
    Easter(0, "Easter Sunday", "Ostersonntag").In("DE-BB").Since(1991),
    Easter(1, "Easter Monday", "Ostermontag"),
    Fixed(5, 1, "Labour Day", "Tag der Arbeit"),
    // Berliner Feiertagsgesetz § 1 a, once each for the 75th and 80th anniversary
    Fixed(5, 8, "Liberation Day", "Tag der Befreiung").In("DE-BE").Only(2020),
    Fixed(5, 8, "Liberation Day", "Tag der Befreiung").In("DE-BE").Only(2025),
    Easter(39, "Ascension Day", "Christi Himmelfahrt"),
    Easter(49, "Whit Sunday", "Pfingstsonntag").In("DE-BB").Since(1991),
    Easter(50, "Whit Monday", "Pfingstmontag"),
    // FTG Baden-Württemberg § 1, Bayern Art. 1, Hessen § 1, Nordrhein-Westfalen § 2,
    // Rheinland-Pfalz § 2, Saarland § 2
    Easter(60, "Corpus Christi", "Fronleichnam").In("DE-BW DE-BY DE-HE DE-NW DE-RP DE-SL"),
    // Gesetz über den Tag der deutschen Einheit (1953), repealed by the Einigungsvertrag
    Fixed(6, 17, "Day of German Unity", "Tag der deutschen Einheit").Years(1954, 1990),
    // FTG Saarland § 2 (in Bavaria, FTG Art. 1 Abs. 1 Nr. 2 gives it only to the communes
    // of Catholic majority, not to the whole Land)
    Fixed(8, 15, "Assumption Day", "Mariä Himmelfahrt").In("DE-SL"),
    // Thüringer Feiertagsgesetz § 2 (since 2019)
    Fixed(9, 20, "World Children's Day", "Weltkindertag").In("DE-TH").Since(2019),
    // Einigungsvertrag Art. 2 Abs. 2
    Fixed(10, 3, "German Unity Day", "Tag der Deutschen Einheit").Since(1990),
    // The Feiertagsgesetze of Brandenburg, Mecklenburg-Vorpommern, Sachsen, Sachsen-Anhalt
    // and Thüringen (since 1990); of Bremen, Hamburg, Niedersachsen and Schleswig-Holstein
    // (since 2018); everywhere once for the 500th anniversary of the Reformation (2017)
    Fixed(10, 31, "Reformation Day", "Reformationstag")
        .In("DE-BB DE-MV DE-SN DE-ST DE-TH")
        .Years(1990, 2016),
    Fixed(10, 31, "Reformation Day", "Reformationstag").Only(2017),
    Fixed(10, 31, "Reformation Day", "Reformationstag")
        .In("DE-BB DE-HB DE-HH DE-MV DE-NI DE-SH DE-SN DE-ST DE-TH")
        .Since(2018),
    // FTG Baden-Württemberg § 1, Bayern Art. 1, Nordrhein-Westfalen § 2, Rheinland-Pfalz § 2,
    // Saarland § 2
    Fixed(11, 1, "All Saints' Day", "Allerheiligen").In("DE-BW DE-BY DE-NW DE-RP DE-SL"),
    // Every Land until 1994 (given up to fund the care insurance, Pflege-Versicherungsgesetz
    // Art. 68); Sächsisches Sonn- und Feiertagsgesetz § 1 since
    OnOrAfter(kWed, 11, 16, "Day of Prayer and Repentance", "Buß- und Bettag").Until(1994),
    OnOrAfter(kWed, 11, 16, "Day of Prayer and Repentance", "Buß- und Bettag")
        .In("DE-SN")
        .Since(1995),
    Fixed(12, 25, "Christmas Day", "1. Weihnachtstag"),
    Fixed(12, 26, "St. Stephen's Day", "2. Weihnachtstag"),
};
constexpr auto kMasks = MasksOf("DE", kSubdivisions, kRecords);
}  // namespace de

// ---------------------------------------------------------------------
// Austria: the days off of the Arbeitsruhegesetz § 7 Abs. 2 (Easter Sunday and Whit
// Sunday, holidays of the Feiertagsruhegesetz 1957 § 1, are Sundays off anyway);
// the Länder have no public holidays of their own (their patrons' days are
// days off for their offices and schools only).
namespace at {
constexpr Subdivision kSubdivisions[] = {
    {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"},
};
constexpr Record kRecords[] = {
    // Arbeitsruhegesetz § 7 Abs. 2 for each of these days
    Fixed(1, 1, "New Year's Day", "Neujahr"),
    Fixed(1, 6, "Epiphany", "Heilige Drei Könige"),
    Easter(1, "Easter Monday", "Ostermontag"),
    Fixed(5, 1, "National Holiday", "Staatsfeiertag"),
    Easter(39, "Ascension Day", "Christi Himmelfahrt"),
    Easter(50, "Whit Monday", "Pfingstmontag"),
    Easter(60, "Corpus Christi", "Fronleichnam"),
    Fixed(8, 15, "Assumption Day", "Mariä Himmelfahrt"),
    // Bundesgesetz über den österreichischen Nationalfeiertag (1965), a day off since 1967
    Fixed(10, 26, "National Day", "Nationalfeiertag").Since(1967),
    Fixed(11, 1, "All Saints' Day", "Allerheiligen"),
    Fixed(12, 8, "Immaculate Conception", "Mariä Empfängnis"),
    Fixed(12, 25, "Christmas Day", "Christtag"),
    Fixed(12, 26, "St. Stephen's Day", "Stefanitag"),
};
constexpr auto kMasks = MasksOf("AT", kSubdivisions, kRecords);
}  // namespace at

// ---------------------------------------------------------------------
// Switzerland: 1 August by the Federal Constitution (Art. 110 Abs. 3, since
// 1994); every other day is the canton's, assimilated to a Sunday under the
// Arbeitsgesetz Art. 20a (at most eight a year), as each canton's Ruhetags-
// or Feiertagsgesetz lists it. Days kept only in some communes of a canton
// are left out. Names in German, French and Italian by the canton's language.
namespace ch {
constexpr Subdivision kSubdivisions[] = {
    {"AG"}, {"AI"},    {"AR"},    {"BE"},    {"BL"},    {"BS"},    {"FR", 1}, {"GE", 1}, {"GL"},
    {"GR"}, {"JU", 1}, {"LU"},    {"NE", 1}, {"NW"},    {"OW"},    {"SG"},    {"SH"},    {"SO"},
    {"SZ"}, {"TG"},    {"TI", 2}, {"UR"},    {"VD", 1}, {"VS", 1}, {"ZG"},    {"ZH"},
};
constexpr Shift kNextMonday = Shift::kSundayToMonday;
constexpr Record kRecords[] = {
    // Every canton's law; in Neuchâtel (Loi sur les jours fériés) 2 January too when
    // 1 January is a Sunday
    Fixed(1, 1, "New Year's Day", "Neujahrstag|Nouvel An|Capodanno")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-GR CH-JU CH-LU CH-NW CH-OW "
            "CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    Fixed(1, 1, "New Year's Day", "Neujahrstag|Nouvel An|Capodanno")
        .In("CH-NE")
        .Observed(kNextMonday),
    // The laws of Aargau, Bern, Jura, Thurgau and Vaud
    Fixed(1, 2, "Berchtold's Day", "Berchtoldstag|Saint-Berchtold|San Berchtoldo")
        .In("CH-AG CH-BE CH-JU CH-TG CH-VD"),
    // Schwyz, Tessin (Legge sul lavoro), Uri
    Fixed(1, 6, "Epiphany", "Heilige Drei Könige|Épiphanie|Epifania").In("CH-SZ CH-TI CH-UR"),
    // Loi sur les jours fériés de Neuchâtel: the Republic's founding (1848)
    Fixed(3, 1, "Republic Day",
          "Jahrestag der Ausrufung der Republik|Instauration de la "
          "République|Proclamazione della Repubblica")
        .In("CH-NE"),
    // Nidwalden, Schwyz, Solothurn, Tessin, Uri, Wallis
    Fixed(3, 19, "St. Joseph's Day", "Josefstag|Saint-Joseph|San Giuseppe")
        .In("CH-NW CH-SO CH-SZ CH-TI CH-UR CH-VS"),
    // Every canton's law but those of Graubünden, Tessin and Wallis
    Easter(-2, "Good Friday", "Karfreitag|Vendredi saint|Venerdì santo")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-JU CH-LU CH-NE CH-NW CH-OW "
            "CH-SG CH-SH CH-SO CH-SZ CH-TG CH-UR CH-VD CH-ZG CH-ZH"),
    // Every canton's law of rest days names Easter, Whitsun and the Federal Fast among its
    // high holidays
    Easter(0, "Easter Sunday", "Ostersonntag|Pâques|Pasqua")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-GR CH-JU CH-LU CH-NE CH-NW "
            "CH-OW CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    // The cantons that do not spend the eight days of the Arbeitsgesetz Art. 20a on the
    // Catholic feasts (Whit Monday in Wallis too)
    Easter(1, "Easter Monday", "Ostermontag|Lundi de Pâques|Lunedì dell'Angelo")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-GE CH-GL CH-GR CH-JU CH-NE CH-SG CH-SH CH-SZ "
            "CH-TG CH-TI CH-UR CH-VD CH-ZH"),
    // Basel-Landschaft, Basel-Stadt, Jura, Neuchâtel, Schaffhausen, Thurgau, Tessin, Zürich
    Fixed(5, 1, "Labour Day", "Tag der Arbeit|Fête du travail|Festa del lavoro")
        .In("CH-BL CH-BS CH-JU CH-NE CH-SH CH-TG CH-TI CH-ZH"),
    // Every canton's law
    Easter(39, "Ascension Day", "Auffahrt|Ascension|Ascensione")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-GR CH-JU CH-LU CH-NE CH-NW "
            "CH-OW CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    Easter(49, "Whit Sunday", "Pfingstsonntag|Pentecôte|Pentecoste")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-GR CH-JU CH-LU CH-NE CH-NW "
            "CH-OW CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    Easter(50, "Whit Monday", "Pfingstmontag|Lundi de Pentecôte|Lunedì di Pentecoste")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-GE CH-GL CH-GR CH-JU CH-SG CH-SH CH-SZ CH-TG "
            "CH-TI CH-UR CH-VD CH-VS CH-ZH"),
    // The Catholic cantons
    Easter(60, "Corpus Christi", "Fronleichnam|Fête-Dieu|Corpus Domini")
        .In("CH-AI CH-FR CH-JU CH-LU CH-NW CH-OW CH-SO CH-SZ CH-TI CH-UR CH-VS CH-ZG"),
    // Loi sur les jours fériés du Jura: the plebiscite of 1974
    Fixed(6, 23, "Independence Day",
          "Fest der Unabhängigkeit|Commémoration du plébiscite "
          "jurassien|Indipendenza del Giura")
        .In("CH-JU")
        .Since(1975),
    // Legge sul lavoro del Ticino
    Fixed(6, 29, "Saints Peter and Paul",
          "Peter und Paul|Saint-Pierre et Saint-Paul|San Pietro "
          "e Paolo")
        .In("CH-TI"),
    // Bundesverfassung Art. 110 Abs. 3 (since 1994); before, the cantons' laws
    Fixed(8, 1, "Swiss National Day", "Bundesfeiertag|Fête nationale|Festa nazionale").Since(1994),
    // The Catholic cantons
    Fixed(8, 15, "Assumption Day", "Mariä Himmelfahrt|Assomption|Assunzione")
        .In("CH-AI CH-FR CH-JU CH-LU CH-NW CH-OW CH-SO CH-SZ CH-TI CH-UR CH-VS CH-ZG"),
    // Loi sur les jours fériés de Genève: Thursday after the first Sunday of September
    Nth(1, kSun, 9, "Genevan Fast", "Genfer Bettag|Jeûne genevois|Digiuno ginevrino")
        .Plus(4)
        .In("CH-GE"),
    // The Federal Fast, the third Sunday of September, everywhere but in Geneva (which
    // keeps its own)
    Nth(3, kSun, 9, "Federal Fast",
        "Eidgenössischer Dank-, Buss- und Bettag|Jeûne fédéral|"
        "Digiuno federale")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GL CH-GR CH-JU CH-LU CH-NE CH-NW CH-OW "
            "CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    // Loi sur le jour du Jeûne fédéral de Vaud: the Monday after the third Sunday of September
    Nth(3, kSun, 9, "Federal Fast Monday",
        "Bettagsmontag|Lundi du Jeûne fédéral|Lunedì del "
        "digiuno federale")
        .Plus(1)
        .In("CH-VD"),
    // Appenzell Innerrhoden: St. Maurice, the canton's patron
    Fixed(9, 22, "St. Maurice's Day", "Mauritiustag|Saint-Maurice|San Maurizio").In("CH-AI"),
    // Obwalden: Bruder Klaus, the canton's patron
    Fixed(9, 25, "St. Nicholas of Flue",
          "Bruder Klaus|Saint Nicolas de Flüe|San Nicolao della "
          "Flüe")
        .In("CH-OW"),
    // The Catholic cantons and Glarus, St. Gallen
    Fixed(11, 1, "All Saints' Day", "Allerheiligen|Toussaint|Ognissanti")
        .In("CH-AI CH-FR CH-GL CH-JU CH-LU CH-NW CH-OW CH-SG CH-SO CH-SZ CH-TI CH-UR CH-VS CH-ZG"),
    Fixed(12, 8, "Immaculate Conception", "Mariä Empfängnis|Immaculée Conception|Immacolata")
        .In("CH-FR CH-LU CH-NW CH-OW CH-SZ CH-TI CH-UR CH-VS CH-ZG"),
    // Every canton's law; in Neuchâtel 26 December too when Christmas Day is a Sunday
    Fixed(12, 25, "Christmas Day", "Weihnachtstag|Noël|Natale")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-FR CH-GE CH-GL CH-GR CH-JU CH-LU CH-NW CH-OW "
            "CH-SG CH-SH CH-SO CH-SZ CH-TG CH-TI CH-UR CH-VD CH-VS CH-ZG CH-ZH"),
    Fixed(12, 25, "Christmas Day", "Weihnachtstag|Noël|Natale").In("CH-NE").Observed(kNextMonday),
    // The Protestant and mixed cantons, and Appenzell Innerrhoden, Luzern, Schwyz, Tessin, Uri
    Fixed(12, 26, "St. Stephen's Day", "Stephanstag|Saint-Étienne|Santo Stefano")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-GL CH-GR CH-LU CH-SG CH-SH CH-SZ CH-TG CH-TI "
            "CH-UR CH-ZH"),
    // Loi sur les jours fériés de Genève: the Restoration of the Republic (1813)
    Fixed(12, 31, "Restoration of the Republic",
          "Wiederherstellung der Republik|Restauration de "
          "la République|Restaurazione della Repubblica")
        .In("CH-GE"),
    // Glarus: the Näfelser Fahrt (the battle of Näfels, 1388), the first Thursday of April,
    // a week later when that is Maundy Thursday
    Nth(1, kThu, 4, "Naefels Ride", "Näfelser Fahrt").AfterHolyWeek().In("CH-GL"),
};
constexpr auto kMasks = MasksOf("CH", kSubdivisions, kRecords);
}  // namespace ch

// ---------------------------------------------------------------------
// The United Kingdom: the Banking and Financial Dealings Act 1971
// (Schedule 1, and the Royal Proclamations that add or move days), Good
// Friday and Christmas Day by common law in England, Wales and Northern
// Ireland; the St Andrew's Day Bank Holiday (Scotland) Act 2007. A day that
// falls on a weekend has a substitute day, the next weekday free of
// another holiday.
namespace gb {
constexpr Subdivision kSubdivisions[] = {{"ENG"}, {"NIR"}, {"SCT"}, {"WLS"}};
constexpr Shift kSub = Shift::kNextFreeWeekday;
constexpr Record kRecords[] = {
    // Banking and Financial Dealings Act 1971 Sch. 1 para. 2 (Scotland); by Proclamation
    // elsewhere too since 1974
    Fixed(1, 1, "New Year's Day", "New Year's Day").In("GB-SCT").Until(1973).Observed(kSub),
    Fixed(1, 1, "New Year's Day", "New Year's Day").Since(1974).Observed(kSub),
    // Banking and Financial Dealings Act 1971 Sch. 1 para. 2
    Fixed(1, 2, "2nd January", "2nd January").In("GB-SCT").Observed(kSub),
    // Sch. 1 para. 3 (Northern Ireland)
    Fixed(3, 17, "St Patrick's Day", "St Patrick's Day").In("GB-NIR").Observed(kSub),
    // Common law (England, Wales, Northern Ireland), Sch. 1 para. 2 (Scotland)
    Easter(-2, "Good Friday", "Good Friday"),
    // Sch. 1 para. 1 and 3
    Easter(1, "Easter Monday", "Easter Monday").In("GB-ENG GB-NIR GB-WLS"),
    // By Proclamation since 1978; moved to 8 May in 1995 and 2020 (VE Day anniversaries)
    Nth(1, kMon, 5, "Early May Bank Holiday", "Early May Bank Holiday").Years(1978, 1994),
    Fixed(5, 8, "Early May Bank Holiday", "Early May Bank Holiday").Only(1995),
    Nth(1, kMon, 5, "Early May Bank Holiday", "Early May Bank Holiday").Years(1996, 2019),
    Fixed(5, 8, "Early May Bank Holiday", "Early May Bank Holiday").Only(2020),
    Nth(1, kMon, 5, "Early May Bank Holiday", "Early May Bank Holiday").Since(2021),
    // Whit Monday until 1970 (Bank Holidays Act 1871); Sch. 1 since 1971: the last Monday
    // in May, moved by Proclamation in the jubilee years 1977, 2002, 2012 and 2022
    Easter(50, "Whit Monday", "Whit Monday").In("GB-ENG GB-NIR GB-WLS").Until(1970),
    Last(kMon, 5, "Spring Bank Holiday", "Spring Bank Holiday").Years(1971, 2001),
    Fixed(6, 4, "Spring Bank Holiday", "Spring Bank Holiday").Only(2002),
    Last(kMon, 5, "Spring Bank Holiday", "Spring Bank Holiday").Years(2003, 2011),
    Fixed(6, 4, "Spring Bank Holiday", "Spring Bank Holiday").Only(2012),
    Last(kMon, 5, "Spring Bank Holiday", "Spring Bank Holiday").Years(2013, 2021),
    Fixed(6, 2, "Spring Bank Holiday", "Spring Bank Holiday").Only(2022),
    Last(kMon, 5, "Spring Bank Holiday", "Spring Bank Holiday").Since(2023),
    // Proclamations for the Silver, Golden, Diamond and Platinum Jubilees
    Fixed(6, 7, "Silver Jubilee of Elizabeth II", "Silver Jubilee of Elizabeth II").Only(1977),
    Fixed(6, 3, "Golden Jubilee of Elizabeth II", "Golden Jubilee of Elizabeth II").Only(2002),
    Fixed(6, 5, "Diamond Jubilee of Elizabeth II", "Diamond Jubilee of Elizabeth II").Only(2012),
    Fixed(6, 3, "Platinum Jubilee of Elizabeth II", "Platinum Jubilee of Elizabeth II").Only(2022),
    // Sch. 1 para. 3 and Proclamation (Northern Ireland): the Battle of the Boyne
    Fixed(7, 12, "Battle of the Boyne", "Battle of the Boyne").In("GB-NIR").Observed(kSub),
    // Sch. 1 para. 2 (Scotland): the first Monday in August; elsewhere the first Monday
    // until 1970 and the last Monday in August since
    Nth(1, kMon, 8, "Summer Bank Holiday", "Summer Bank Holiday").In("GB-SCT"),
    Nth(1, kMon, 8, "Summer Bank Holiday", "Summer Bank Holiday")
        .In("GB-ENG GB-NIR GB-WLS")
        .Until(1970),
    Last(kMon, 8, "Summer Bank Holiday", "Summer Bank Holiday")
        .In("GB-ENG GB-NIR GB-WLS")
        .Since(1971),
    // St Andrew's Day Bank Holiday (Scotland) Act 2007 s. 1
    Fixed(11, 30, "St Andrew's Day", "St Andrew's Day").In("GB-SCT").Since(2007).Observed(kSub),
    // Proclamations: royal weddings, the millennium, a state funeral, a coronation
    Fixed(11, 14, "Wedding of Princess Anne", "Wedding of Princess Anne").Only(1973),
    Fixed(7, 29, "Wedding of Prince Charles", "Wedding of Prince Charles").Only(1981),
    Fixed(12, 31, "Millennium Celebrations", "Millennium Celebrations").Only(1999),
    Fixed(4, 29, "Wedding of Prince William", "Wedding of Prince William").Only(2011),
    Fixed(9, 19, "State Funeral of Queen Elizabeth II", "State Funeral of Queen Elizabeth II")
        .Only(2022),
    Fixed(5, 8, "Coronation of King Charles III", "Coronation of King Charles III").Only(2023),
    // Common law and Sch. 1 para. 2
    Fixed(12, 25, "Christmas Day", "Christmas Day").Observed(kSub),
    // Sch. 1 para. 1 and 3; in Scotland too by Proclamation since 1974
    Fixed(12, 26, "Boxing Day", "Boxing Day").In("GB-ENG GB-NIR GB-WLS").Until(1973).Observed(kSub),
    Fixed(12, 26, "Boxing Day", "Boxing Day").Since(1974).Observed(kSub),
};
constexpr auto kMasks = MasksOf("GB", kSubdivisions, kRecords);
}  // namespace gb

// ---------------------------------------------------------------------
// The United States: the federal holidays of 5 U.S.C. 6103(a), observed on
// the Friday before when on a Saturday and on the Monday after when on a
// Sunday (6103(b), Executive Order 11582); the states' own days are not in
// the table.
namespace us {
constexpr Shift kObs = Shift::kNearestWeekday;
constexpr Record kRecords[] = {
    // 5 U.S.C. 6103(a)
    Fixed(1, 1, "New Year's Day", "New Year's Day").Observed(kObs),
    // Act of 2 November 1983 (Pub. L. 98-144), since 1986
    Nth(3, kMon, 1, "Birthday of Martin Luther King, Jr.", "Birthday of Martin Luther King, Jr.")
        .Since(1986),
    // 22 February until 1970; the third Monday of February by the Uniform Monday Holiday
    // Act (Pub. L. 90-363) since 1971
    Fixed(2, 22, "Washington's Birthday", "Washington's Birthday").Until(1970).Observed(kObs),
    Nth(3, kMon, 2, "Washington's Birthday", "Washington's Birthday").Since(1971),
    // 30 May until 1970; the last Monday of May since 1971 (Pub. L. 90-363)
    Fixed(5, 30, "Memorial Day", "Memorial Day").Until(1970).Observed(kObs),
    Last(kMon, 5, "Memorial Day", "Memorial Day").Since(1971),
    // Juneteenth National Independence Day Act (Pub. L. 117-17), since 2021
    Fixed(6, 19, "Juneteenth National Independence Day", "Juneteenth National Independence Day")
        .Since(2021)
        .Observed(kObs),
    Fixed(7, 4, "Independence Day", "Independence Day").Observed(kObs),
    Nth(1, kMon, 9, "Labor Day", "Labor Day"),
    // 12 October until 1970; the second Monday of October since 1971 (Pub. L. 90-363)
    Fixed(10, 12, "Columbus Day", "Columbus Day").Until(1970).Observed(kObs),
    Nth(2, kMon, 10, "Columbus Day", "Columbus Day").Since(1971),
    // 11 November, the fourth Monday of October 1971 to 1977 (Pub. L. 90-363), 11 November
    // again since 1978 (Pub. L. 94-97)
    Fixed(11, 11, "Veterans Day", "Veterans Day").Until(1970).Observed(kObs),
    Nth(4, kMon, 10, "Veterans Day", "Veterans Day").Years(1971, 1977),
    Fixed(11, 11, "Veterans Day", "Veterans Day").Since(1978).Observed(kObs),
    // The fourth Thursday of November (Act of 26 December 1941)
    Nth(4, kThu, 11, "Thanksgiving Day", "Thanksgiving Day").Since(1942),
    Fixed(12, 25, "Christmas Day", "Christmas Day").Observed(kObs),
};
constexpr auto kMasks = MasksOf("US", {}, kRecords);
}  // namespace us

constexpr Country kCountries[] = {
    {"AT", "de", at::kSubdivisions, at::kRecords, at::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"CH", "de fr it", ch::kSubdivisions, ch::kRecords, ch::kMasks, SubstituteNaming::kSuffix,
     " (substitute day)", " (Ersatztag)| (jour de remplacement)| (giorno sostitutivo)"},
    {"DE", "de", de::kSubdivisions, de::kRecords, de::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"GB", "en", gb::kSubdivisions, gb::kRecords, gb::kMasks, SubstituteNaming::kSuffix,
     " (substitute day)", " (substitute day)"},
    {"US",
     "en",
     {},
     us::kRecords,
     us::kMasks,
     SubstituteNaming::kSuffix,
     " (observed)",
     " (observed)"},
};

static_assert(
    [] {
      for (size_t i = 1; i < std::size(kCountries); ++i) {
        if (!(kCountries[i - 1].code < kCountries[i].code)) return false;
      }
      for (const Country& country : kCountries) {
        if (country.code.size() != 2 || country.records.size() > 65535) return false;
        for (size_t i = 1; i < country.subdivisions.size(); ++i) {
          if (!(country.subdivisions[i - 1].code < country.subdivisions[i].code)) return false;
        }
      }
      return true;
    }(),
    "the countries and each country's subdivisions are sorted by code");

struct Regions {
  std::array<RegionEntry, kMaxRegions> by_code{};
  std::array<RegionEntry, kMaxRegions> by_word{};
  size_t count = 0;
};

constexpr Regions MakeRegions() {
  Regions regions;
  regions.by_code = RegionEntriesOf(kCountries, &regions.count);
  regions.by_word = regions.by_code;
  for (size_t i = 1; i < regions.count; ++i) {
    for (size_t j = i; j > 0 && regions.by_word[j].packed < regions.by_word[j - 1].packed; --j) {
      const RegionEntry moved = regions.by_word[j];
      regions.by_word[j] = regions.by_word[j - 1];
      regions.by_word[j - 1] = moved;
    }
  }
  return regions;
}

constexpr Regions kRegions = MakeRegions();

static_assert(
    [] {
      for (size_t i = 1; i < kRegions.count; ++i) {
        if (!(kRegions.by_code[i - 1].text() < kRegions.by_code[i].text())) return false;
      }
      return true;
    }(),
    "a country's code comes before its subdivisions' and after the previous country's");

}  // namespace

void UnknownRegionCode(const char*) {}

std::span<const Country> Countries() {
  return kCountries;
}

std::span<const RegionEntry> RegionsByWord() {
  return {kRegions.by_word.data(), kRegions.count};
}

std::span<const RegionEntry> RegionsByCode() {
  return {kRegions.by_code.data(), kRegions.count};
}

}  // namespace holiday_table
}  // namespace kalendro

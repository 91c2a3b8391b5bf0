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
    // Berliner Feiertagsgesetz, as amended in 2024: once, for the 75th anniversary of the
    // uprising of 17 June 1953
    Fixed(6, 17, "75th anniversary of the GDR uprising",
          "75. Jahrestag des Volksaufstands in der DDR")
        .In("DE-BE")
        .Only(2028),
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
    // Nidwalden, Schwyz, Tessin, Uri, Wallis (Solothurn's Ruhetagsgesetz of 2014, § 2, does
    // not name it; some of its communes keep it)
    Fixed(3, 19, "St. Joseph's Day", "Josefstag|Saint-Joseph|San Giuseppe")
        .In("CH-NW CH-SZ CH-TI CH-UR CH-VS"),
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
    // Catholic feasts; not Neuchâtel, whose law on rest days (RSN 941.02, art. 3) names
    // 1 January, 1 March, 1 May, Good Friday, Ascension and Christmas only, nor Wallis,
    // whose eight are 1 January, 19 March, Ascension, Corpus Christi, 15 August,
    // 1 November, 8 December and Christmas
    Easter(1, "Easter Monday", "Ostermontag|Lundi de Pâques|Lunedì dell'Angelo")
        .In("CH-AG CH-AI CH-AR CH-BE CH-BL CH-BS CH-GE CH-GL CH-GR CH-JU CH-SG CH-SH CH-SZ "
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
            "CH-TI CH-UR CH-VD CH-ZH"),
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
    // The Protestant and mixed cantons, and Luzern, Schwyz, Tessin, Uri
    Fixed(12, 26, "St. Stephen's Day", "Stephanstag|Saint-Étienne|Santo Stefano")
        .In("CH-AG CH-BE CH-BL CH-BS CH-GL CH-GR CH-LU CH-SG CH-SH CH-SZ CH-TG CH-TI CH-UR CH-ZH"),
    // Appenzell: not when it would make three rest days in a row, Christmas Day being a
    // Monday or a Friday (Innerrhoden's Ruhetagsgesetz, GS 822.200, Art. 2 lit. b;
    // Ausserrhoden's Verordnung zum Arbeitsgesetz, bGS 822.11, Art. 7)
    Fixed(12, 26, "St. Stephen's Day", "Stephanstag|Saint-Étienne|Santo Stefano")
        .In("CH-AI CH-AR")
        .NotOn(kTue, kSat),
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

// ---------------------------------------------------------------------
// France: the Code du travail, art. L3133-1 (the public holidays); in the
// departments of Alsace-Moselle also art. L3134-13 (Good Friday, 26
// December); in the overseas departments the abolition of slavery (loi
// n° 83-550 du 30 juin 1983, décret n° 83-1003 du 23 novembre 1983).
namespace fr {
constexpr Subdivision kSubdivisions[] = {
    {"57"}, {"67"}, {"68"}, {"971"}, {"972"}, {"973"}, {"974"}, {"976"},
};
constexpr Record kRecords[] = {
    // Code du travail L3133-1 for each day, unless said otherwise
    Fixed(1, 1, "New Year's Day", "Jour de l'an"),
    // L3134-13 (Alsace-Moselle)
    Easter(-2, "Good Friday", "Vendredi saint").In("FR-57 FR-67 FR-68"),
    Easter(1, "Easter Monday", "Lundi de Pâques"),
    // Décret n° 83-1003 (Mayotte, since the department of 2011)
    Fixed(4, 27, "Abolition of Slavery", "Abolition de l'esclavage").In("FR-976").Since(2011),
    Fixed(5, 1, "Labour Day", "Fête du Travail"),
    // A holiday again since the loi n° 81-893 du 2 octobre 1981
    Fixed(5, 8, "Victory in Europe Day", "Victoire 1945").Since(1982),
    Fixed(5, 22, "Abolition of Slavery", "Abolition de l'esclavage").In("FR-972").Since(1983),
    Fixed(5, 27, "Abolition of Slavery", "Abolition de l'esclavage").In("FR-971").Since(1983),
    Easter(39, "Ascension Day", "Ascension"),
    // A holiday still, though since 2005 the day of solidarity may be worked on it
    Easter(50, "Whit Monday", "Lundi de Pentecôte"),
    Fixed(6, 10, "Abolition of Slavery", "Abolition de l'esclavage").In("FR-973").Since(1983),
    Fixed(7, 14, "Bastille Day", "Fête nationale"),
    Fixed(8, 15, "Assumption Day", "Assomption"),
    Fixed(11, 1, "All Saints' Day", "Toussaint"),
    Fixed(11, 11, "Armistice Day", "Armistice 1918"),
    Fixed(12, 20, "Abolition of Slavery", "Abolition de l'esclavage").In("FR-974").Since(1983),
    Fixed(12, 25, "Christmas Day", "Noël"),
    // L3134-13 (Alsace-Moselle)
    Fixed(12, 26, "St. Stephen's Day", "Saint-Étienne").In("FR-57 FR-67 FR-68"),
};
constexpr auto kMasks = MasksOf("FR", kSubdivisions, kRecords);
}  // namespace fr

// ---------------------------------------------------------------------
// Italy: legge 27 maggio 1949 n. 260 as amended by legge 5 marzo 1977 n. 54
// (which abolished five days from 1977 and moved 2 June), DPR 28 dicembre
// 1985 n. 792 (Epiphany again from 1986) and legge 20 novembre 2000 n. 336
// (2 June again from 2001).
namespace it {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Capodanno"),
    Fixed(1, 6, "Epiphany", "Epifania").Until(1976),
    Fixed(1, 6, "Epiphany", "Epifania").Since(1986),
    Fixed(3, 19, "St. Joseph's Day", "San Giuseppe").Until(1976),
    Easter(0, "Easter Sunday", "Pasqua"),
    Easter(1, "Easter Monday", "Lunedì dell'Angelo"),
    // Decreto-legge 22 febbraio 2011 n. 5: the 150th anniversary of the unification, once
    Fixed(3, 17, "Unification Day", "Anniversario dell'Unità d'Italia").Only(2011),
    Fixed(4, 25, "Liberation Day", "Festa della Liberazione"),
    Fixed(5, 1, "Labour Day", "Festa del Lavoro"),
    Easter(39, "Ascension Day", "Ascensione").Until(1976),
    Easter(60, "Corpus Christi", "Corpus Domini").Until(1976),
    Fixed(6, 2, "Republic Day", "Festa della Repubblica").Until(1976),
    Nth(1, kSun, 6, "Republic Day", "Festa della Repubblica").Years(1977, 2000),
    Fixed(6, 2, "Republic Day", "Festa della Repubblica").Since(2001),
    Fixed(6, 29, "Saints Peter and Paul", "Santi Pietro e Paolo").Until(1976),
    Fixed(8, 15, "Assumption Day", "Ferragosto"),
    // The law of October 2025 that makes St. Francis of Assisi a national holiday again, from
    // 2026
    Fixed(10, 4, "St. Francis of Assisi", "San Francesco d'Assisi").Since(2026),
    Fixed(11, 1, "All Saints' Day", "Ognissanti"),
    Fixed(11, 4, "National Unity Day", "Giorno dell'Unità Nazionale").Until(1976),
    Fixed(12, 8, "Immaculate Conception", "Immacolata Concezione"),
    Fixed(12, 25, "Christmas Day", "Natale"),
    Fixed(12, 26, "St. Stephen's Day", "Santo Stefano"),
};
constexpr auto kMasks = MasksOf("IT", {}, kRecords);
}  // namespace it

// ---------------------------------------------------------------------
// Spain: the national days of the Estatuto de los Trabajadores art. 37.2
// and the Real Decreto 2001/1983 art. 45 (those the autonomous communities
// cannot replace); the communities' own days and the Mondays they choose
// after a Sunday holiday are set each year and are not in the table.
namespace es {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Año Nuevo"),
    Fixed(1, 6, "Epiphany", "Epifanía del Señor"),
    Easter(-2, "Good Friday", "Viernes Santo"),
    Fixed(5, 1, "Labour Day", "Fiesta del Trabajo"),
    Fixed(8, 15, "Assumption Day", "Asunción de la Virgen"),
    // Ley 18/1987: the National Day
    Fixed(10, 12, "National Day", "Fiesta Nacional de España"),
    Fixed(11, 1, "All Saints' Day", "Todos los Santos"),
    // Since the Constitution of 1978
    Fixed(12, 6, "Constitution Day", "Día de la Constitución Española").Since(1979),
    Fixed(12, 8, "Immaculate Conception", "Inmaculada Concepción"),
    Fixed(12, 25, "Christmas Day", "Natividad del Señor"),
};
constexpr auto kMasks = MasksOf("ES", {}, kRecords);
}  // namespace es

// ---------------------------------------------------------------------
// The Netherlands: the Algemene termijnenwet art. 3 (its list of public
// holidays), and the royal decrees that move the King's (Queen's) Day off
// a Sunday.
namespace nl {
constexpr Shift kToSaturday = Shift::kSundayToSaturday;
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nieuwjaarsdag"),
    Easter(0, "Easter Sunday", "Eerste Paasdag"),
    Easter(1, "Easter Monday", "Tweede Paasdag"),
    // Koninginnedag: 30 April, the Monday after when a Sunday until 1979 and the Saturday
    // before since 1980; Koningsdag: 27 April since 2014, the Saturday before when a Sunday
    Fixed(4, 30, "Queen's Day", "Koninginnedag").Years(1949, 1979).Moved(Shift::kSundayToMonday),
    Fixed(4, 30, "Queen's Day", "Koninginnedag").Years(1980, 2013).Moved(kToSaturday),
    Fixed(4, 27, "King's Day", "Koningsdag").Since(2014).Moved(kToSaturday),
    // Liberation Day, a national holiday every year since 1990 (every fifth year before)
    Fixed(5, 5, "Liberation Day", "Bevrijdingsdag").Since(1990),
    Easter(39, "Ascension Day", "Hemelvaartsdag"),
    Easter(49, "Whit Sunday", "Eerste Pinksterdag"),
    Easter(50, "Whit Monday", "Tweede Pinksterdag"),
    Fixed(12, 25, "Christmas Day", "Eerste Kerstdag"),
    Fixed(12, 26, "St. Stephen's Day", "Tweede Kerstdag"),
};
constexpr auto kMasks = MasksOf("NL", {}, kRecords);
}  // namespace nl

// ---------------------------------------------------------------------
// Belgium: the loi du 4 janvier 1974 relative aux jours fériés and the
// arrêté royal du 18 avril 1974 art. 1 (the ten days off; one on a Sunday
// is made up by a day the employer chooses, which is not in the table).
// Names in Dutch, French and German.
namespace be {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nieuwjaar|Nouvel An|Neujahr"),
    Easter(1, "Easter Monday", "Paasmaandag|Lundi de Pâques|Ostermontag"),
    Fixed(5, 1, "Labour Day", "Dag van de Arbeid|Fête du Travail|Tag der Arbeit"),
    Easter(39, "Ascension Day", "Onze-Lieve-Heer-Hemelvaart|Ascension|Christi Himmelfahrt"),
    Easter(50, "Whit Monday", "Pinkstermaandag|Lundi de Pentecôte|Pfingstmontag"),
    Fixed(7, 21, "National Day", "Nationale feestdag|Fête nationale|Nationalfeiertag"),
    Fixed(8, 15, "Assumption Day", "Onze-Lieve-Vrouw-Hemelvaart|Assomption|Mariä Himmelfahrt"),
    Fixed(11, 1, "All Saints' Day", "Allerheiligen|Toussaint|Allerheiligen"),
    Fixed(11, 11, "Armistice Day", "Wapenstilstand|Armistice|Waffenstillstand"),
    Fixed(12, 25, "Christmas Day", "Kerstmis|Noël|Weihnachten"),
};
constexpr auto kMasks = MasksOf("BE", {}, kRecords);
}  // namespace be

// ---------------------------------------------------------------------
// Luxembourg: the Code du travail art. L.232-2 (names in Luxembourgish);
// Europe Day since the loi du 19 décembre 2018.
namespace lu {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Neijoerschdag"),
    Easter(1, "Easter Monday", "Ouschterméindeg"),
    Fixed(5, 1, "Labour Day", "Dag vun der Aarbecht"),
    Fixed(5, 9, "Europe Day", "Europadag").Since(2019),
    Easter(39, "Ascension Day", "Christi Himmelfaart"),
    Easter(50, "Whit Monday", "Péngschtméindeg"),
    Fixed(6, 23, "National Day", "Nationalfeierdag"),
    Fixed(8, 15, "Assumption Day", "Léiffrawëschdag"),
    Fixed(11, 1, "All Saints' Day", "Allerhellgen"),
    Fixed(12, 25, "Christmas Day", "Chrëschtdag"),
    Fixed(12, 26, "St. Stephen's Day", "Stiefesdag"),
};
constexpr auto kMasks = MasksOf("LU", {}, kRecords);
}  // namespace lu

// ---------------------------------------------------------------------
// Denmark: the Helligdagsloven (lov om folkekirkens helligdage) § 1; Store
// Bededag abolished from 2024 (lov nr. 158 af 28. februar 2023).
namespace dk {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nytårsdag"),
    Easter(-3, "Maundy Thursday", "Skærtorsdag"),
    Easter(-2, "Good Friday", "Langfredag"),
    Easter(0, "Easter Sunday", "Påskedag"),
    Easter(1, "Easter Monday", "2. påskedag"),
    Easter(26, "General Prayer Day", "Store bededag").Until(2023),
    Easter(39, "Ascension Day", "Kristi himmelfartsdag"),
    Easter(49, "Whit Sunday", "Pinsedag"),
    Easter(50, "Whit Monday", "2. pinsedag"),
    Fixed(12, 25, "Christmas Day", "Juledag"),
    Fixed(12, 26, "St. Stephen's Day", "2. juledag"),
};
constexpr auto kMasks = MasksOf("DK", {}, kRecords);
}  // namespace dk

// ---------------------------------------------------------------------
// Norway: lov om helligdager og helligdagsfred § 2, and lov om 1. og 17. mai
// som høgtidsdager (1947).
namespace no {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Første nyttårsdag"),
    Easter(-3, "Maundy Thursday", "Skjærtorsdag"),
    Easter(-2, "Good Friday", "Langfredag"),
    Easter(0, "Easter Sunday", "Første påskedag"),
    Easter(1, "Easter Monday", "Andre påskedag"),
    Fixed(5, 1, "Labour Day", "Offentlig høytidsdag").Since(1947),
    Fixed(5, 17, "Constitution Day", "Grunnlovsdag").Since(1947),
    Easter(39, "Ascension Day", "Kristi himmelfartsdag"),
    Easter(49, "Whit Sunday", "Første pinsedag"),
    Easter(50, "Whit Monday", "Andre pinsedag"),
    Fixed(12, 25, "Christmas Day", "Første juledag"),
    Fixed(12, 26, "St. Stephen's Day", "Andre juledag"),
};
constexpr auto kMasks = MasksOf("NO", {}, kRecords);
}  // namespace no

// ---------------------------------------------------------------------
// Sweden: lag (1989:253) om allmänna helgdagar; the National Day replaced
// Whit Monday in 2005 (SFS 2004:1320).
namespace se {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nyårsdagen"),
    Fixed(1, 6, "Epiphany", "Trettondedag jul"),
    Easter(-2, "Good Friday", "Långfredagen"),
    Easter(0, "Easter Sunday", "Påskdagen"),
    Easter(1, "Easter Monday", "Annandag påsk"),
    Fixed(5, 1, "May Day", "Första maj"),
    Easter(39, "Ascension Day", "Kristi himmelsfärdsdag"),
    Easter(49, "Whit Sunday", "Pingstdagen"),
    Easter(50, "Whit Monday", "Annandag pingst").Until(2004),
    Fixed(6, 6, "National Day", "Sveriges nationaldag").Since(2005),
    // The Saturday from 20 to 26 June
    OnOrAfter(kSat, 6, 20, "Midsummer Day", "Midsommardagen"),
    // The Saturday from 31 October to 6 November
    OnOrAfter(kSat, 10, 31, "All Saints' Day", "Alla helgons dag"),
    Fixed(12, 25, "Christmas Day", "Juldagen"),
    Fixed(12, 26, "St. Stephen's Day", "Annandag jul"),
};
constexpr auto kMasks = MasksOf("SE", {}, kRecords);
}  // namespace se

// ---------------------------------------------------------------------
// Finland: the holidays of the Church Act and the days off that the
// Working Hours Act (työaikalaki) and the collective agreements name
// (Midsummer Eve, Christmas Eve); Epiphany and Ascension were held on a
// Saturday from 1973 to 1990. Names in Finnish and Swedish.
namespace fi {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Uudenvuodenpäivä|Nyårsdagen"),
    Fixed(1, 6, "Epiphany", "Loppiainen|Trettondedagen").Until(1972),
    OnOrAfter(kSat, 1, 6, "Epiphany", "Loppiainen|Trettondedagen").Years(1973, 1990),
    Fixed(1, 6, "Epiphany", "Loppiainen|Trettondedagen").Since(1991),
    Easter(-2, "Good Friday", "Pitkäperjantai|Långfredagen"),
    Easter(0, "Easter Sunday", "Pääsiäispäivä|Påskdagen"),
    Easter(1, "Easter Monday", "2. pääsiäispäivä|Annandag påsk"),
    Fixed(5, 1, "May Day", "Vappu|Första maj"),
    Easter(39, "Ascension Day", "Helatorstai|Kristi himmelfärdsdag").Until(1972),
    Easter(41, "Ascension Day", "Helatorstai|Kristi himmelfärdsdag").Years(1973, 1990),
    Easter(39, "Ascension Day", "Helatorstai|Kristi himmelfärdsdag").Since(1991),
    Easter(49, "Whit Sunday", "Helluntaipäivä|Pingstdagen"),
    // The Friday from 19 to 25 June, and the Saturday after it
    OnOrAfter(kFri, 6, 19, "Midsummer Eve", "Juhannusaatto|Midsommarafton"),
    OnOrAfter(kSat, 6, 20, "Midsummer Day", "Juhannuspäivä|Midsommardagen"),
    // The Saturday from 31 October to 6 November
    OnOrAfter(kSat, 10, 31, "All Saints' Day", "Pyhäinpäivä|Alla helgons dag"),
    Fixed(12, 6, "Independence Day", "Itsenäisyyspäivä|Självständighetsdagen"),
    Fixed(12, 24, "Christmas Eve", "Jouluaatto|Julafton"),
    Fixed(12, 25, "Christmas Day", "Joulupäivä|Juldagen"),
    Fixed(12, 26, "St. Stephen's Day", "Tapaninpäivä|Annandag jul"),
};
constexpr auto kMasks = MasksOf("FI", {}, kRecords);
}  // namespace fi

// ---------------------------------------------------------------------
// Poland: ustawa z dnia 18 stycznia 1951 r. o dniach wolnych od pracy art. 1,
// as amended (3 May, 15 August and 11 November since 1989/1990, Epiphany
// since 2011, Christmas Eve since 2025; 22 July until 1989).
namespace pl {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nowy Rok"),
    Fixed(1, 6, "Epiphany", "Święto Trzech Króli").Since(2011),
    Easter(0, "Easter Sunday", "Wielkanoc"),
    Easter(1, "Easter Monday", "Poniedziałek Wielkanocny"),
    Fixed(5, 1, "Labour Day", "Święto Pracy"),
    Fixed(5, 3, "Constitution Day", "Święto Narodowe Trzeciego Maja").Since(1990),
    Easter(49, "Whit Sunday", "Zielone Świątki"),
    Easter(60, "Corpus Christi", "Boże Ciało"),
    Fixed(7, 22, "National Day of Rebirth", "Narodowe Święto Odrodzenia Polski").Until(1989),
    Fixed(8, 15, "Assumption Day", "Wniebowzięcie Najświętszej Maryi Panny").Since(1989),
    Fixed(11, 1, "All Saints' Day", "Wszystkich Świętych"),
    Fixed(11, 11, "Independence Day", "Narodowe Święto Niepodległości").Since(1989),
    // Ustawa z dnia 9 listopada 2018 r.: the centenary of independence, once
    Fixed(11, 12, "Independence Centenary", "Święto Niepodległości (stulecie)").Only(2018),
    Fixed(12, 24, "Christmas Eve", "Wigilia Bożego Narodzenia").Since(2025),
    Fixed(12, 25, "Christmas Day", "Boże Narodzenie"),
    Fixed(12, 26, "St. Stephen's Day", "Drugi dzień Bożego Narodzenia"),
};
constexpr auto kMasks = MasksOf("PL", {}, kRecords);
}  // namespace pl

// ---------------------------------------------------------------------
// The Czech Republic: zákon č. 245/2000 Sb. o státních svátcích, o ostatních
// svátcích, o významných dnech a o dnech pracovního klidu § 1 and § 2 (Good
// Friday since 2016); before 2000 zákon č. 204/1990 Sb. (8 May since 1992,
// 9 May before).
namespace cz {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Nový rok"),
    Easter(-2, "Good Friday", "Velký pátek").Since(2016),
    Easter(1, "Easter Monday", "Velikonoční pondělí"),
    Fixed(5, 1, "Labour Day", "Svátek práce"),
    Fixed(5, 9, "Liberation Day", "Den osvobození").Until(1991),
    Fixed(5, 8, "Liberation Day", "Den vítězství").Since(1992),
    Fixed(7, 5, "Saints Cyril and Methodius Day", "Den slovanských věrozvěstů Cyrila a Metoděje")
        .Since(1990),
    Fixed(7, 6, "Jan Hus Day", "Den upálení mistra Jana Husa").Since(1990),
    Fixed(9, 28, "Statehood Day", "Den české státnosti").Since(2000),
    Fixed(10, 28, "Independent Czechoslovak State Day",
          "Den vzniku samostatného "
          "československého státu"),
    Fixed(11, 17, "Struggle for Freedom and Democracy Day", "Den boje za svobodu a demokracii")
        .Since(2000),
    Fixed(12, 24, "Christmas Eve", "Štědrý den").Since(1990),
    Fixed(12, 25, "Christmas Day", "1. svátek vánoční"),
    Fixed(12, 26, "St. Stephen's Day", "2. svátek vánoční"),
};
constexpr auto kMasks = MasksOf("CZ", {}, kRecords);
}  // namespace cz

// ---------------------------------------------------------------------
// Portugal: the Código do Trabalho art. 234 (Lei n.º 7/2009); four days
// suspended from 2013 to 2015 (Lei n.º 23/2012) and restored by Lei n.º
// 8/2016.
namespace pt {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Ano Novo"),
    Easter(-2, "Good Friday", "Sexta-feira Santa"),
    Easter(0, "Easter Sunday", "Domingo de Páscoa"),
    Fixed(4, 25, "Freedom Day", "Dia da Liberdade").Since(1975),
    Fixed(5, 1, "Labour Day", "Dia do Trabalhador"),
    Easter(60, "Corpus Christi", "Corpo de Deus").Until(2012),
    Easter(60, "Corpus Christi", "Corpo de Deus").Since(2016),
    Fixed(6, 10, "Portugal Day", "Dia de Portugal, de Camões e das Comunidades Portuguesas"),
    Fixed(8, 15, "Assumption Day", "Assunção de Nossa Senhora"),
    Fixed(10, 5, "Republic Day", "Implantação da República").Until(2012),
    Fixed(10, 5, "Republic Day", "Implantação da República").Since(2016),
    Fixed(11, 1, "All Saints' Day", "Dia de Todos-os-Santos").Until(2012),
    Fixed(11, 1, "All Saints' Day", "Dia de Todos-os-Santos").Since(2016),
    Fixed(12, 1, "Restoration of Independence", "Restauração da Independência").Until(2012),
    Fixed(12, 1, "Restoration of Independence", "Restauração da Independência").Since(2016),
    Fixed(12, 8, "Immaculate Conception", "Imaculada Conceição"),
    Fixed(12, 25, "Christmas Day", "Natal"),
};
constexpr auto kMasks = MasksOf("PT", {}, kRecords);
}  // namespace pt

// ---------------------------------------------------------------------
// Ireland: the Organisation of Working Time Act 1997, Schedule 2 (the
// public holidays), as amended (May Day since 1994, the October holiday
// since 1977, St Brigid's Day since 2023: the first Monday of February, or
// 1 February when a Friday); a one-off holiday on 18 March 2022.
namespace ie {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "New Year's Day").Since(1974),
    // The first Monday of February, or 1 February when it is a Friday
    Nth(1, kMon, 2, "St Brigid's Day", "St Brigid's Day").Since(2023).OrOn(1, kFri),
    Fixed(3, 17, "St Patrick's Day", "St Patrick's Day"),
    Fixed(3, 18, "Day of Remembrance and Recognition", "Day of Remembrance and Recognition")
        .Only(2022),
    Easter(1, "Easter Monday", "Easter Monday"),
    Nth(1, kMon, 5, "May Day", "May Day").Since(1994),
    Easter(50, "Whit Monday", "Whit Monday").Until(1972),
    Nth(1, kMon, 6, "June Bank Holiday", "June Bank Holiday").Since(1973),
    Nth(1, kMon, 8, "August Bank Holiday", "August Bank Holiday"),
    Last(kMon, 10, "October Bank Holiday", "October Bank Holiday").Since(1977),
    Fixed(12, 25, "Christmas Day", "Christmas Day"),
    Fixed(12, 26, "St Stephen's Day", "St Stephen's Day"),
};
constexpr auto kMasks = MasksOf("IE", {}, kRecords);
}  // namespace ie

// ---------------------------------------------------------------------
// Japan: the 国民の祝日に関する法律 (Act on National Holidays, 1948) as
// amended: art. 2 the holidays; art. 3 para. 2 the substitute holiday (the
// day after a holiday on a Sunday from 12 April 1973; since 2007 the next
// day that is no holiday); art. 3 para. 3 the citizens' holiday (a day
// between two holidays, since 27 December 1985); the equinox days as the
// National Astronomical Observatory's almanac gives them; and the days of
// the special acts (the Olympic years 2020 and 2021, the enthronement of
// 2019, the ceremonies of the imperial family).
namespace jp {
constexpr Shift kSub = Shift::kSundayNextFree;
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "元日").Observed(kSub, 1973, 4, 12),
    Fixed(1, 15, "Coming of Age Day", "成人の日").Years(1949, 1999).Observed(kSub, 1973, 4, 12),
    Nth(2, kMon, 1, "Coming of Age Day", "成人の日").Since(2000),
    Fixed(2, 11, "National Foundation Day", "建国記念の日").Since(1967).Observed(kSub, 1973, 4, 12),
    Fixed(2, 23, "The Emperor's Birthday", "天皇誕生日").Since(2020).Observed(kSub),
    VernalEquinox("Vernal Equinox Day", "春分の日").Since(1949).Observed(kSub, 1973, 4, 12),
    Fixed(4, 29, "The Emperor's Birthday", "天皇誕生日")
        .Years(1949, 1988)
        .Observed(kSub, 1973, 4, 12),
    Fixed(4, 29, "Greenery Day", "みどりの日").Years(1989, 2006).Observed(kSub),
    Fixed(4, 29, "Showa Day", "昭和の日").Since(2007).Observed(kSub),
    Fixed(5, 3, "Constitution Memorial Day", "憲法記念日").Since(1949).Observed(kSub, 1973, 4, 12),
    Fixed(5, 4, "Greenery Day", "みどりの日").Since(2007).Observed(kSub),
    Fixed(5, 5, "Children's Day", "こどもの日").Since(1949).Observed(kSub, 1973, 4, 12),
    // Marine Day: 20 July from 1996, the third Monday of July from 2003; moved for the
    // Olympic Games in 2020 and 2021 (令和2年・3年の特例)
    Fixed(7, 20, "Marine Day", "海の日").Years(1996, 2002).Observed(kSub),
    Nth(3, kMon, 7, "Marine Day", "海の日").Years(2003, 2019),
    Fixed(7, 23, "Marine Day", "海の日").Only(2020),
    Fixed(7, 22, "Marine Day", "海の日").Only(2021),
    Nth(3, kMon, 7, "Marine Day", "海の日").Since(2022),
    // Mountain Day from 2016; moved in 2020 and 2021
    Fixed(8, 11, "Mountain Day", "山の日").Years(2016, 2019).Observed(kSub),
    Fixed(8, 10, "Mountain Day", "山の日").Only(2020),
    Fixed(8, 8, "Mountain Day", "山の日").Only(2021).Observed(kSub),
    Fixed(8, 11, "Mountain Day", "山の日").Since(2022).Observed(kSub),
    // Respect for the Aged Day: 15 September from 1966, the third Monday of September
    // from 2003
    Fixed(9, 15, "Respect for the Aged Day", "敬老の日")
        .Years(1966, 2002)
        .Observed(kSub, 1973, 4, 12),
    Nth(3, kMon, 9, "Respect for the Aged Day", "敬老の日").Since(2003),
    AutumnalEquinox("Autumnal Equinox Day", "秋分の日").Since(1948).Observed(kSub, 1973, 4, 12),
    // Health and Sports Day: 10 October from 1966, the second Monday of October from 2000;
    // Sports Day from 2020, moved in 2020 and 2021
    Fixed(10, 10, "Health and Sports Day", "体育の日")
        .Years(1966, 1999)
        .Observed(kSub, 1973, 4, 12),
    Nth(2, kMon, 10, "Health and Sports Day", "体育の日").Years(2000, 2019),
    Fixed(7, 24, "Sports Day", "スポーツの日").Only(2020),
    Fixed(7, 23, "Sports Day", "スポーツの日").Only(2021),
    Nth(2, kMon, 10, "Sports Day", "スポーツの日").Since(2022),
    Fixed(11, 3, "Culture Day", "文化の日").Since(1948).Observed(kSub, 1973, 4, 12),
    Fixed(11, 23, "Labour Thanksgiving Day", "勤労感謝の日")
        .Since(1948)
        .Observed(kSub, 1973, 4, 12),
    Fixed(12, 23, "The Emperor's Birthday", "天皇誕生日").Years(1989, 2018).Observed(kSub),
    // The special acts for the ceremonies of the imperial family
    Fixed(4, 10, "Wedding of Crown Prince Akihito", "皇太子明仁親王の結婚の儀").Only(1959),
    Fixed(2, 24, "Funeral of Emperor Showa", "昭和天皇の大喪の礼").Only(1989),
    Fixed(11, 12, "Enthronement Ceremony", "即位礼正殿の儀").Only(1990),
    Fixed(6, 9, "Wedding of Crown Prince Naruhito", "皇太子徳仁親王の結婚の儀").Only(1993),
    Fixed(5, 1, "Enthronement Day", "天皇の即位の日").Only(2019),
    Fixed(10, 22, "Enthronement Ceremony", "即位礼正殿の儀").Only(2019),
    // Art. 3 para. 3 (since 27 December 1985)
    Bridge("Citizens' Holiday", "国民の休日").Since(1986),
};
constexpr auto kMasks = MasksOf("JP", {}, kRecords);
}  // namespace jp

// ---------------------------------------------------------------------
// Australia: each state's and territory's holiday law: the Holidays Act
// 1958 (ACT), the Public Holidays Act 2010 (NSW), the Public Holidays Act
// 1981 (NT), the Holidays Act 1983 (QLD), the Holidays Act 1910 (SA), the
// Statutory Holidays Act 2000 (TAS), the Public Holidays Act 1993 (VIC) and
// the Public and Bank Holidays Act 1972 (WA), with the days their
// Ministers appoint; days of one city or district only are left out. A
// holiday on a weekend that a law gives a Monday has it as its observed
// day.
namespace au {
constexpr Subdivision kSubdivisions[] = {
    {"ACT"}, {"NSW"}, {"NT"}, {"QLD"}, {"SA"}, {"TAS"}, {"VIC"}, {"WA"},
};
constexpr Shift kNext = Shift::kNextFreeWeekday;
constexpr Record kRecords[] = {
    // New Year's Day, and its Monday beside it when on a weekend day; in NT (Public
    // Holidays Act Sch. 2) and TAS (Statutory Holidays Act s. 4(a)) the Monday instead
    Fixed(1, 1, "New Year's Day", "New Year's Day").Except("AU-NT AU-TAS").Observed(kNext),
    Fixed(1, 1, "New Year's Day", "New Year's Day").In("AU-NT AU-TAS").Moved(kNext),
    // 26 January since 1994 (the Monday after when a weekend day); the Monday on or after
    // it before
    OnOrAfter(kMon, 1, 26, "Australia Day", "Australia Day").Until(1993),
    Fixed(1, 26, "Australia Day", "Australia Day").Since(1994).Moved(kNext),
    // Canberra Day: the third Monday of March until 2007, the second since
    Nth(3, kMon, 3, "Canberra Day", "Canberra Day").In("AU-ACT").Until(2007),
    Nth(2, kMon, 3, "Canberra Day", "Canberra Day").In("AU-ACT").Since(2008),
    // Labour Day: the first Monday of March (WA), the second (VIC; TAS's Eight Hours Day)
    Nth(1, kMon, 3, "Labour Day", "Labour Day").In("AU-WA"),
    Nth(2, kMon, 3, "Labour Day", "Labour Day").In("AU-VIC"),
    Nth(2, kMon, 3, "Eight Hours Day", "Eight Hours Day").In("AU-TAS"),
    // Adelaide Cup Day: the third Monday of May until 2005, the second Monday of March since
    Nth(3, kMon, 5, "Adelaide Cup Day", "Adelaide Cup Day").In("AU-SA").Until(2005),
    Nth(2, kMon, 3, "Adelaide Cup Day", "Adelaide Cup Day").In("AU-SA").Since(2006),
    Easter(-2, "Good Friday", "Good Friday"),
    Easter(-1, "Easter Saturday", "Easter Saturday").In("AU-ACT AU-NSW AU-NT AU-QLD AU-SA AU-VIC"),
    // Easter Sunday: NSW and ACT; VIC since 2016, QLD since 2017, WA since 2022, SA since
    // 2024 (Public Holidays Act 2023); NT in 2022 and 2023, appointed under the Public
    // Holidays Act s. 6
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-ACT AU-NSW"),
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-SA").Since(2024),
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-NT").Years(2022, 2023),
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-VIC").Since(2016),
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-QLD").Since(2017),
    Easter(0, "Easter Sunday", "Easter Sunday").In("AU-WA").Since(2022),
    Easter(1, "Easter Monday", "Easter Monday"),
    // Anzac Day everywhere; its Monday beside it when on a weekend day in ACT and WA, when
    // on a Sunday in QLD (the Holidays Act schedule; the state lists both days); in NT
    // the Monday instead of a Sunday (Public Holidays Act Sch. 2)
    Fixed(4, 25, "Anzac Day", "Anzac Day").Except("AU-NT"),
    Fixed(4, 25, "Anzac Day", "Anzac Day").In("AU-ACT AU-WA").Observed(kNext).ObservedOnly(),
    Fixed(4, 25, "Anzac Day", "Anzac Day")
        .In("AU-QLD")
        .Observed(Shift::kSundayToMonday)
        .ObservedOnly(),
    Fixed(4, 25, "Anzac Day", "Anzac Day").In("AU-NT").Moved(Shift::kSundayToMonday),
    // May Day and Labour Day on the first Monday of May (NT; QLD but 2013 to 2015)
    Nth(1, kMon, 5, "May Day", "May Day").In("AU-NT"),
    Nth(1, kMon, 5, "Labour Day", "Labour Day").In("AU-QLD").Until(2012),
    Nth(1, kMon, 5, "Labour Day", "Labour Day").In("AU-QLD").Since(2016),
    // Reconciliation Day: the Monday on or after 27 May, since 2018
    OnOrAfter(kMon, 5, 27, "Reconciliation Day", "Reconciliation Day").In("AU-ACT").Since(2018),
    // Western Australia Day: the first Monday of June
    Nth(1, kMon, 6, "Western Australia Day", "Western Australia Day").In("AU-WA"),
    // The Sovereign's Birthday: the second Monday of June (QLD until 2011 and 2013 to
    // 2015; the first Monday of October there in 2012 and since 2016; in WA the last
    // Monday of September, as proclaimed)
    Nth(2, kMon, 6, "Queen's Birthday", "Queen's Birthday")
        .In("AU-ACT AU-NSW AU-NT AU-SA AU-TAS AU-VIC")
        .Until(2022),
    Nth(2, kMon, 6, "King's Birthday", "King's Birthday")
        .In("AU-ACT AU-NSW AU-NT AU-SA AU-TAS AU-VIC")
        .Since(2023),
    Nth(2, kMon, 6, "Queen's Birthday", "Queen's Birthday").In("AU-QLD").Until(2011),
    Fixed(6, 11, "Queen's Diamond Jubilee", "Queen's Diamond Jubilee").In("AU-QLD").Only(2012),
    Nth(1, kMon, 10, "Queen's Birthday", "Queen's Birthday").In("AU-QLD").Only(2012),
    Nth(2, kMon, 6, "Queen's Birthday", "Queen's Birthday").In("AU-QLD").Years(2013, 2015),
    Nth(1, kMon, 10, "Queen's Birthday", "Queen's Birthday").In("AU-QLD").Years(2016, 2022),
    Nth(1, kMon, 10, "King's Birthday", "King's Birthday").In("AU-QLD").Since(2023),
    Last(kMon, 9, "Queen's Birthday", "Queen's Birthday").In("AU-WA").Until(2010),
    Fixed(10, 28, "Queen's Birthday", "Queen's Birthday").In("AU-WA").Only(2011),
    Fixed(10, 1, "Queen's Birthday", "Queen's Birthday").In("AU-WA").Only(2012),
    Last(kMon, 9, "Queen's Birthday", "Queen's Birthday").In("AU-WA").Years(2013, 2022),
    Last(kMon, 9, "King's Birthday", "King's Birthday").In("AU-WA").Only(2023),
    Fixed(9, 23, "King's Birthday", "King's Birthday").In("AU-WA").Only(2024),
    Last(kMon, 9, "King's Birthday", "King's Birthday").In("AU-WA").Since(2025),
    // Picnic Day: the first Monday of August
    Nth(1, kMon, 8, "Picnic Day", "Picnic Day").In("AU-NT"),
    // The National Day of Mourning for Queen Elizabeth II
    Fixed(9, 22, "National Day of Mourning", "National Day of Mourning").Only(2022),
    // Labour Day: the first Monday of October (ACT, NSW, SA; QLD 2013 to 2015)
    Nth(1, kMon, 10, "Labour Day", "Labour Day").In("AU-ACT AU-NSW AU-SA"),
    Nth(1, kMon, 10, "Labour Day", "Labour Day").In("AU-QLD").Years(2013, 2015),
    // The Friday before the AFL Grand Final, as the Minister appoints it each year (from 2015)
    Fixed(10, 2, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2015),
    Fixed(9, 30, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2016),
    Fixed(9, 29, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2017),
    Fixed(9, 28, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2018),
    Fixed(9, 27, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2019),
    Fixed(10, 23, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2020),
    Fixed(9, 24, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2021),
    Fixed(9, 23, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2022),
    Fixed(9, 29, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2023),
    Fixed(9, 27, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2024),
    Fixed(9, 26, "Friday before the AFL Grand Final", "Friday before the AFL Grand Final")
        .In("AU-VIC")
        .Only(2025),
    // Melbourne Cup Day: the first Tuesday of November
    Nth(1, kTue, 11, "Melbourne Cup Day", "Melbourne Cup Day").In("AU-VIC"),
    // Christmas Day and Boxing Day, with the next free weekdays beside them for a weekend
    // day; in NT the weekdays instead (Public Holidays Act Sch. 2), and Boxing Day's in
    // TAS too (Statutory Holidays Act s. 4); in SA until 2023 (Holidays Act 1910) a
    // Saturday holiday moved to the Monday and a Sunday one kept its Monday beside it,
    // since 2024 both days hold (Public Holidays Act 2023)
    Fixed(12, 25, "Christmas Day", "Christmas Day").Except("AU-NT AU-SA").Observed(kNext),
    Fixed(12, 25, "Christmas Day", "Christmas Day").In("AU-NT").Moved(kNext),
    Fixed(12, 25, "Christmas Day", "Christmas Day")
        .In("AU-SA")
        .Until(2023)
        .NotOn(kSat)
        .Observed(kNext),
    Fixed(12, 25, "Christmas Day", "Christmas Day").In("AU-SA").Since(2024).Observed(kNext),
    Fixed(12, 26, "Boxing Day", "Boxing Day")
        .In("AU-ACT AU-NSW AU-QLD AU-VIC AU-WA")
        .Observed(kNext),
    Fixed(12, 26, "Boxing Day", "Boxing Day").In("AU-NT AU-TAS").Moved(kNext),
    Fixed(12, 26, "Proclamation Day", "Proclamation Day")
        .In("AU-SA")
        .Until(2023)
        .NotOn(kSat)
        .Observed(kNext),
    Fixed(12, 26, "Proclamation Day", "Proclamation Day").In("AU-SA").Since(2024).Observed(kNext),
};
constexpr auto kMasks = MasksOf("AU", kSubdivisions, kRecords);
}  // namespace au

// ---------------------------------------------------------------------
// New Zealand: the Holidays Act 2003 s. 44 (the public holidays) and s. 45
// (a holiday of 1 or 2 January or of Christmas on a weekend moved to the
// next Monday or Tuesday), Waitangi Day and Anzac Day on a weekend observed
// on the Monday since 2014 (Holidays (Full Recognition of Waitangi Day and
// ANZAC Day) Amendment Act 2013), Matariki by the Te Kāhui o Matariki
// Public Holiday Act 2022 and its schedule. The provinces' anniversary days
// are left out.
namespace nz {
constexpr Shift kNext = Shift::kNextFreeWeekday;
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "New Year's Day").Observed(kNext),
    Fixed(1, 2, "Day after New Year's Day", "Day after New Year's Day").Observed(kNext),
    Fixed(2, 6, "Waitangi Day", "Waitangi Day").Since(1974).Observed(kNext, 2014),
    Easter(-2, "Good Friday", "Good Friday"),
    Easter(1, "Easter Monday", "Easter Monday"),
    Fixed(4, 25, "Anzac Day", "Anzac Day").Observed(kNext, 2014),
    Nth(1, kMon, 6, "Queen's Birthday", "Queen's Birthday").Until(2022),
    Nth(1, kMon, 6, "King's Birthday", "King's Birthday").Since(2023),
    Fixed(6, 24, "Matariki", "Matariki").Only(2022),
    Fixed(7, 14, "Matariki", "Matariki").Only(2023),
    Fixed(6, 28, "Matariki", "Matariki").Only(2024),
    Fixed(6, 20, "Matariki", "Matariki").Only(2025),
    Fixed(7, 10, "Matariki", "Matariki").Only(2026),
    Fixed(6, 25, "Matariki", "Matariki").Only(2027),
    Fixed(7, 14, "Matariki", "Matariki").Only(2028),
    Fixed(7, 6, "Matariki", "Matariki").Only(2029),
    Fixed(6, 21, "Matariki", "Matariki").Only(2030),
    Fixed(9, 26, "Queen Elizabeth II Memorial Day", "Queen Elizabeth II Memorial Day").Only(2022),
    Nth(4, kMon, 10, "Labour Day", "Labour Day"),
    Fixed(12, 25, "Christmas Day", "Christmas Day").Observed(kNext),
    Fixed(12, 26, "Boxing Day", "Boxing Day").Observed(kNext),
};
constexpr auto kMasks = MasksOf("NZ", {}, kRecords);
}  // namespace nz

// ---------------------------------------------------------------------
// Canada: the general holidays of each province's and territory's
// employment standards law (Alberta's Employment Standards Code s. 25,
// British Columbia's Employment Standards Act s. 1, Manitoba's Employment
// Standards Code s. 21, New Brunswick's Employment Standards Act s. 17,
// Newfoundland and Labrador's Labour Standards Act s. 14, Nova Scotia's
// Retail Business Designated Day Closing Act and Labour Standards Code
// s. 39, the Northwest Territories' and Nunavut's Employment Standards and
// Labour Standards Acts, Ontario's Employment Standards Act 2000 s. 1,
// Prince Edward Island's Employment Standards Act s. 1, Quebec's Act
// respecting labour standards s. 60 and its Act respecting the National
// Holiday, Saskatchewan's Employment Act s. 2-1, Yukon's Employment
// Standards Act s. 1). The whole country's days are those of every one of
// them; Canada Day on a Sunday is 2 July (Holidays Act s. 2).
namespace ca {
constexpr Subdivision kSubdivisions[] = {
    {"AB"}, {"BC"}, {"MB"}, {"NB"},    {"NL"}, {"NS"}, {"NT"},
    {"NU"}, {"ON"}, {"PE"}, {"QC", 1}, {"SK"}, {"YT"},
};
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "New Year's Day|Jour de l'An"),
    // Family Day: Alberta since 1990, Saskatchewan since 2007, Ontario since 2008, British
    // Columbia since 2013 (the second Monday of February until 2018), New Brunswick since
    // 2018; Louis Riel Day (Manitoba, since 2008), Islander Day (Prince Edward Island, since
    // 2009), Heritage Day (Nova Scotia, since 2015): the third Monday of February
    Nth(3, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-AB").Since(1990),
    Nth(3, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-SK").Since(2007),
    Nth(3, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-ON").Since(2008),
    Nth(2, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-BC").Years(2013, 2018),
    Nth(3, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-BC").Since(2019),
    Nth(3, kMon, 2, "Family Day", "Family Day|Fête de la famille").In("CA-NB").Since(2018),
    Nth(3, kMon, 2, "Louis Riel Day", "Louis Riel Day|Journée Louis Riel").In("CA-MB").Since(2008),
    Nth(3, kMon, 2, "Islander Day", "Islander Day|Fête des Insulaires").In("CA-PE").Since(2009),
    Nth(3, kMon, 2, "Heritage Day", "Heritage Day|Jour du patrimoine").In("CA-NS").Since(2015),
    // Every province's law (Quebec's: Good Friday or Easter Monday, as the employer chooses)
    Easter(-2, "Good Friday", "Good Friday|Vendredi saint"),
    // Victoria Day, the Monday before 25 May; in Quebec the National Patriots' Day (since
    // 2003; Dollard's Day before)
    OnOrAfter(kMon, 5, 18, "Victoria Day", "Victoria Day|Fête de la Reine")
        .In("CA-AB CA-BC CA-MB CA-NT CA-NU CA-ON CA-SK CA-YT"),
    OnOrAfter(kMon, 5, 18, "National Patriots' Day",
              "National Patriots' Day|Journée nationale "
              "des patriotes")
        .In("CA-QC"),
    // National Indigenous Peoples Day: the Northwest Territories since 2001, Yukon since 2017
    Fixed(6, 21, "National Indigenous Peoples Day",
          "National Indigenous Peoples Day|Journée "
          "nationale des peuples autochtones")
        .In("CA-NT")
        .Since(2001),
    Fixed(6, 21, "National Indigenous Peoples Day",
          "National Indigenous Peoples Day|Journée "
          "nationale des peuples autochtones")
        .In("CA-YT")
        .Since(2017),
    // Act respecting the National Holiday (Quebec)
    Fixed(6, 24, "St. John the Baptist Day", "St. John the Baptist Day|Fête nationale du Québec")
        .In("CA-QC"),
    // Holidays Act s. 2: 2 July when 1 July is a Sunday
    Fixed(7, 1, "Canada Day", "Canada Day|Fête du Canada").Observed(Shift::kSundayToMonday),
    // Nunavut Day: a general holiday of the Labour Standards Act since 2020 (a day off of
    // the territory's public service only before)
    Fixed(7, 9, "Nunavut Day", "Nunavut Day|Jour du Nunavut").In("CA-NU").Since(2020),
    // The first Monday of August: British Columbia Day, New Brunswick Day, Saskatchewan Day,
    // the Northwest Territories' and Nunavut's Civic Holiday
    Nth(1, kMon, 8, "British Columbia Day",
        "British Columbia Day|Jour de la Colombie-"
        "Britannique")
        .In("CA-BC"),
    Nth(1, kMon, 8, "New Brunswick Day", "New Brunswick Day|Jour du Nouveau-Brunswick").In("CA-NB"),
    Nth(1, kMon, 8, "Saskatchewan Day", "Saskatchewan Day|Jour de la Saskatchewan").In("CA-SK"),
    Nth(1, kMon, 8, "Civic Holiday", "Civic Holiday|Premier lundi d'août").In("CA-NT CA-NU"),
    // Discovery Day (Yukon): the third Monday of August
    Nth(3, kMon, 8, "Discovery Day", "Discovery Day|Jour de la Découverte").In("CA-YT"),
    Nth(1, kMon, 9, "Labour Day", "Labour Day|Fête du Travail"),
    // The National Day for Truth and Reconciliation, as the laws added it: the Northwest
    // Territories' Employment Standards Act (Bill 47, in force June 2022) and Prince Edward
    // Island's from 2022, British Columbia's and Yukon's from 2023 (not Nunavut's Labour
    // Standards Act)
    Fixed(9, 30, "National Day for Truth and Reconciliation",
          "National Day for Truth and "
          "Reconciliation|Journée nationale "
          "de la vérité et de la "
          "réconciliation")
        .In("CA-NT CA-PE")
        .Since(2022),
    Fixed(9, 30, "National Day for Truth and Reconciliation",
          "National Day for Truth and "
          "Reconciliation|Journée nationale "
          "de la vérité et de la "
          "réconciliation")
        .In("CA-BC CA-YT")
        .Since(2023),
    // Thanksgiving: the second Monday of October
    Nth(2, kMon, 10, "Thanksgiving", "Thanksgiving|Action de grâce")
        .In("CA-AB CA-BC CA-MB CA-NT CA-NU CA-ON CA-QC CA-SK CA-YT"),
    // Remembrance Day (Nova Scotia's by its Remembrance Day Act)
    Fixed(11, 11, "Remembrance Day", "Remembrance Day|Jour du Souvenir")
        .In("CA-AB CA-BC CA-NB CA-NL CA-NS CA-NT CA-NU CA-PE CA-SK CA-YT"),
    Fixed(12, 25, "Christmas Day", "Christmas Day|Noël"),
    // Boxing Day (Ontario)
    Fixed(12, 26, "Boxing Day", "Boxing Day|Lendemain de Noël").In("CA-ON"),
};
constexpr auto kMasks = MasksOf("CA", kSubdivisions, kRecords);
}  // namespace ca

// ---------------------------------------------------------------------
// Mexico: the Ley Federal del Trabajo art. 74 (the days of rest), as amended
// in 2006 (three days on Mondays: 5 February and 20 November from 2006,
// 21 March from 2007 by the decree's second transitional article, for the
// bicentenary of Juárez's birth) and 2014 (the transfer of the
// Federal Executive on 1 October from 2024, on 1 December every six years
// before).
namespace mx {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Año Nuevo"),
    Fixed(2, 5, "Constitution Day", "Día de la Constitución").Until(2005),
    Nth(1, kMon, 2, "Constitution Day", "Día de la Constitución").Since(2006),
    Fixed(3, 21, "Benito Juarez's Birthday", "Natalicio de Benito Juárez").Until(2006),
    Nth(3, kMon, 3, "Benito Juarez's Birthday", "Natalicio de Benito Juárez").Since(2007),
    Fixed(5, 1, "Labour Day", "Día del Trabajo"),
    Fixed(9, 16, "Independence Day", "Día de la Independencia"),
    Fixed(10, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2024),
    Fixed(10, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2030),
    Fixed(10, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2036),
    Fixed(11, 20, "Revolution Day", "Día de la Revolución").Until(2005),
    Nth(3, kMon, 11, "Revolution Day", "Día de la Revolución").Since(2006),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(1970),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(1976),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(1982),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(1988),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(1994),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2000),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2006),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2012),
    Fixed(12, 1, "Inauguration Day", "Transmisión del Poder Ejecutivo Federal").Only(2018),
    Fixed(12, 25, "Christmas Day", "Navidad"),
};
constexpr auto kMasks = MasksOf("MX", {}, kRecords);
}  // namespace mx

// ---------------------------------------------------------------------
// Brazil: the national holidays of Lei n.º 662/1949 as amended (Lei n.º
// 10.607/2002), Lei n.º 6.802/1980 (12 October) and Lei n.º 14.759/2023
// (20 November from 2024); Good Friday, the religious holiday that Lei n.º
// 9.093/1995 names for every municipality's law.
namespace br {
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "Confraternização Universal"),
    Easter(-2, "Good Friday", "Sexta-feira Santa"),
    Fixed(4, 21, "Tiradentes", "Tiradentes"),
    Fixed(5, 1, "Labour Day", "Dia do Trabalhador"),
    Fixed(9, 7, "Independence Day", "Independência do Brasil"),
    Fixed(10, 12, "Our Lady of Aparecida", "Nossa Senhora Aparecida").Since(1980),
    // Election days, holidays by the Código Eleitoral (Lei n.º 4.737/1965) art. 380: the
    // first round on the first Sunday of October of every even year (15 November in 2020)
    Nth(1, kSun, 10, "Election Day", "Dia das Eleições").Years(1998, 2018).EveryOtherYear(),
    Fixed(11, 15, "Election Day", "Dia das Eleições").Only(2020),
    Nth(1, kSun, 10, "Election Day", "Dia das Eleições").Since(2022).EveryOtherYear(),
    Fixed(11, 2, "All Souls' Day", "Finados"),
    Fixed(11, 15, "Republic Day", "Proclamação da República"),
    Fixed(11, 20, "Black Consciousness Day", "Dia Nacional de Zumbi e da Consciência Negra")
        .Since(2024),
    Fixed(12, 25, "Christmas Day", "Natal"),
};
constexpr auto kMasks = MasksOf("BR", {}, kRecords);
}  // namespace br

// ---------------------------------------------------------------------
// South Africa: the Public Holidays Act 36 of 1994, Schedule 1, and s. 2 (a
// holiday on a Sunday makes the Monday after a holiday; the next day when
// the Monday is one already); the election days and other days declared
// under s. 2A.
namespace za {
constexpr Shift kSub = Shift::kSundayNextFree;
constexpr Record kRecords[] = {
    Fixed(1, 1, "New Year's Day", "New Year's Day").Since(1995).Observed(kSub),
    Fixed(3, 21, "Human Rights Day", "Human Rights Day").Since(1995).Observed(kSub),
    Easter(-2, "Good Friday", "Good Friday"),
    Easter(1, "Family Day", "Family Day").Since(1995),
    Fixed(4, 27, "Freedom Day", "Freedom Day").Since(1995).Observed(kSub),
    Fixed(5, 1, "Workers' Day", "Workers' Day").Since(1995).Observed(kSub),
    Fixed(6, 16, "Youth Day", "Youth Day").Since(1995).Observed(kSub),
    Fixed(8, 9, "National Women's Day", "National Women's Day").Since(1995).Observed(kSub),
    Fixed(9, 24, "Heritage Day", "Heritage Day").Since(1996).Observed(kSub),
    Fixed(12, 16, "Day of Reconciliation", "Day of Reconciliation").Since(1995).Observed(kSub),
    Fixed(12, 25, "Christmas Day", "Christmas Day").Observed(kSub),
    Fixed(12, 26, "Day of Goodwill", "Day of Goodwill").Since(1995).Observed(kSub),
    // Declared: the elections, the millennium, the Springboks' world cup of 2023
    Fixed(6, 2, "General Election Day", "General Election Day").Only(1999),
    Fixed(1, 2, "Millennium Day", "Millennium Day").Only(2000),
    Fixed(12, 5, "Local Election Day", "Local Election Day").Only(2000),
    Fixed(4, 14, "General Election Day", "General Election Day").Only(2004),
    Fixed(3, 1, "Local Election Day", "Local Election Day").Only(2006),
    Fixed(4, 22, "General Election Day", "General Election Day").Only(2009),
    Fixed(5, 18, "Local Election Day", "Local Election Day").Only(2011),
    Fixed(5, 7, "General Election Day", "General Election Day").Only(2014),
    Fixed(8, 3, "Local Election Day", "Local Election Day").Only(2016),
    Fixed(5, 8, "General Election Day", "General Election Day").Only(2019),
    Fixed(11, 1, "Local Election Day", "Local Election Day").Only(2021),
    Fixed(12, 15, "Rugby World Cup Victory Day", "Rugby World Cup Victory Day").Only(2023),
    Fixed(5, 29, "General Election Day", "General Election Day").Only(2024),
};
constexpr auto kMasks = MasksOf("ZA", {}, kRecords);
}  // namespace za

constexpr Country kCountries[] = {
    {"AT", "de", at::kSubdivisions, at::kRecords, at::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"AU", "en", au::kSubdivisions, au::kRecords, au::kMasks, SubstituteNaming::kSuffix,
     " (observed)", " (observed)"},
    {"BE", "nl fr de", {}, be::kRecords, be::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"BR", "pt", {}, br::kRecords, br::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"CA", "en fr", ca::kSubdivisions, ca::kRecords, ca::kMasks, SubstituteNaming::kSuffix,
     " (observed)", " (observed)| (observé)"},
    {"CH", "de fr it", ch::kSubdivisions, ch::kRecords, ch::kMasks, SubstituteNaming::kSuffix,
     " (substitute day)", " (Ersatztag)| (jour de remplacement)| (giorno sostitutivo)"},
    {"CZ", "cs", {}, cz::kRecords, cz::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"DE", "de", de::kSubdivisions, de::kRecords, de::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"DK", "da", {}, dk::kRecords, dk::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"ES", "es", {}, es::kRecords, es::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"FI", "fi sv", {}, fi::kRecords, fi::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"FR", "fr", fr::kSubdivisions, fr::kRecords, fr::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"GB", "en", gb::kSubdivisions, gb::kRecords, gb::kMasks, SubstituteNaming::kSuffix,
     " (substitute day)", " (substitute day)"},
    {"IE",
     "en",
     {},
     ie::kRecords,
     ie::kMasks,
     SubstituteNaming::kSuffix,
     " (substitute day)",
     " (substitute day)"},
    {"IT", "it", {}, it::kRecords, it::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"JP",
     "ja",
     {},
     jp::kRecords,
     jp::kMasks,
     SubstituteNaming::kOwnName,
     "Substitute Holiday",
     "振替休日"},
    {"LU", "lb", {}, lu::kRecords, lu::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"MX", "es", {}, mx::kRecords, mx::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"NL", "nl", {}, nl::kRecords, nl::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"NO", "nb", {}, no::kRecords, no::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"NZ",
     "en",
     {},
     nz::kRecords,
     nz::kMasks,
     SubstituteNaming::kSuffix,
     " (observed)",
     " (observed)"},
    {"PL", "pl", {}, pl::kRecords, pl::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"PT", "pt", {}, pt::kRecords, pt::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"SE", "sv", {}, se::kRecords, se::kMasks, SubstituteNaming::kSuffix, "", ""},
    {"US",
     "en",
     {},
     us::kRecords,
     us::kMasks,
     SubstituteNaming::kSuffix,
     " (observed)",
     " (observed)"},
    {"ZA",
     "en",
     {},
     za::kRecords,
     za::kMasks,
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

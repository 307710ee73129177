/*
 * Checks an EFD file given as bytes and gathers the problems as text in one list. leLinhasEfd
 * first splits the bytes into registers and their fields, adding its own findings. The version,
 * period and profile in the opening 0000 then decide how many fields each later line must have,
 * and the start date decides which blocks verificaMolduraEfd is told to expect. Without a leading
 * 0000, or without a usable version and start date, the check ends early with what it has found so
 * far.
 */
#include "EfdChecker.h"

#include "VerificaEfd.h"

#include <QDate>
#include <QHash>

using namespace ortaga::fiscal::sped;

namespace {

// What decides the field list of a register in a file.
struct Leiaute {
    int versao;   // layout code of 0000 ("018" is 18)
    QDate inicio; // period of 0000
    // Not validated by the caller, unlike inicio. An invalid QDate compares below every valid one,
    // so an unreadable end date selects the earlier count wherever fim decides.
    QDate fim;
    QString perfil;
};

// Fields of each register (the register code included), from the published layout.
int camposEsperados(const QString& reg, const Leiaute& f) {
    // Counts that hold for every version and period. The table is consulted last, so a register
    // with a branch below takes its count from that branch.
    static const QHash<QString, int> fixos = {
        {"0000", 15}, {"0001", 2},  {"0002", 2},  {"0005", 10}, {"0015", 3},  {"0100", 14}, {"0150", 13},
        {"0175", 4},  {"0190", 3},  {"0205", 5},  {"0206", 2},  {"0210", 4},  {"0221", 3},  {"0300", 7},
        {"0305", 4},  {"0400", 3},  {"0450", 3},  {"0460", 3},  {"0500", 7},  {"0600", 4},  {"0990", 2},
        {"C100", 29}, {"C101", 4},  {"C105", 3},  {"C110", 3},  {"C111", 3},  {"C112", 8},  {"C114", 6},
        {"C115", 10}, {"C116", 6},  {"C120", 6},  {"C130", 8},  {"C140", 7},  {"C141", 4},  {"C160", 7},
        {"C165", 13}, {"C171", 3},  {"C172", 4},  {"C173", 8},  {"C174", 4},  {"C175", 5},  {"C178", 4},
        {"C179", 6},  {"C180", 11}, {"C181", 21}, {"C185", 18}, {"C186", 19}, {"C190", 12}, {"C191", 4},
        {"C195", 3},  {"C197", 8},  {"D101", 4},  {"D110", 5},  {"D120", 5},  {"D130", 14}, {"D140", 14},
        {"D150", 11}, {"D160", 8},  {"D161", 8},  {"D162", 10}, {"D170", 14}, {"D180", 17}, {"D190", 9},
        {"D195", 3},  {"D197", 8},  {"E100", 3},  {"E110", 15}, {"E111", 4},  {"E112", 6},  {"E115", 4},
        {"E200", 4},  {"E210", 15}, {"E220", 4},  {"E230", 6},  {"E300", 4},  {"E311", 4},  {"E312", 6},
        {"E313", 10}, {"E316", 10}, {"E500", 4},  {"E510", 6},  {"E520", 8},  {"E530", 7},  {"E531", 10},
        {"H011", 2},  {"H020", 4},  {"H030", 5},  {"1100", 12}, {"1105", 7},  {"1110", 10}, {"1200", 7},
        {"1210", 5},  {"1250", 6},  {"1255", 7},  {"1300", 11}, {"1320", 11}, {"1350", 5},  {"1360", 3},
        {"1370", 4},  {"1390", 2},  {"1400", 4},  {"K010", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},
        {"9999", 2},  {"C300", 11}, {"C310", 2},  {"C320", 9},  {"C321", 10}, {"C330", 14}, {"C350", 12},
        {"C370", 7},  {"C380", 16}, {"C390", 9},  {"C400", 5},  {"C405", 7},  {"C410", 3},  {"C420", 5},
        {"C425", 7},  {"C430", 16}, {"C460", 10}, {"C465", 3},  {"C470", 11}, {"C480", 16}, {"C490", 8},
        {"C495", 15}, {"C510", 21}, {"C590", 11}, {"C591", 3},  {"C595", 3},  {"C597", 8},  {"C600", 22},
        {"C601", 2},  {"C610", 17}, {"C690", 11}, {"C700", 9},  {"C790", 11}, {"C791", 4},  {"C800", 17},
        {"C810", 8},  {"C815", 14}, {"C850", 8},  {"C855", 3},  {"C857", 8},  {"C860", 6},  {"C870", 6},
        {"C880", 14}, {"C890", 8},  {"C895", 3},  {"C897", 8},  {"1500", 27}, {"1510", 21}, {"1600", 4},
        {"1601", 6},  {"1700", 8},  {"1710", 3},  {"1800", 10}, {"1900", 3},  {"1910", 3},  {"1920", 13},
        {"1921", 4},  {"1922", 6},  {"1923", 10}, {"1925", 4},  {"1926", 10}, {"1960", 13}, {"1970", 12},
        {"1975", 5},  {"1980", 14}, {"B020", 21}, {"B025", 7},  {"B030", 12}, {"B035", 7},  {"B350", 11},
        {"B420", 7},  {"B440", 6},  {"B460", 8},  {"B470", 15}, {"B500", 4},  {"B510", 6},  {"G126", 9},
        {"K100", 3},  {"K200", 6},  {"K210", 6},  {"K215", 3},  {"K230", 6},  {"K235", 5},  {"K250", 4},
        {"K255", 5},  {"K260", 7},  {"K265", 4},  {"K270", 8},  {"K275", 5},  {"K280", 7},  {"K290", 4},
        {"K291", 3},  {"K292", 3},  {"K300", 2},  {"K301", 3},  {"K302", 3},  {"D300", 20}, {"D301", 2},
        {"D310", 5},  {"D350", 5},  {"D355", 7},  {"D360", 3},  {"D365", 5},  {"D370", 6},  {"D390", 11},
        {"D400", 16}, {"D410", 15}, {"D411", 2},  {"D420", 5},  {"D500", 24}, {"D510", 20}, {"D530", 7},
        {"D590", 11}, {"D600", 18}, {"D610", 18}, {"D690", 11}, {"D695", 9},  {"D696", 11}, {"D697", 4},
        {"D730", 9},  {"D731", 2},  {"D735", 3},  {"D737", 8},  {"D760", 9},  {"D761", 2}};
    const int v = f.versao;
    // Some counts change with the period and not with the layout code, so both are kept at hand.
    const bool de2017 = f.inicio >= QDate(2017, 1, 1);
    if (reg == QLatin1String("0200"))
        return de2017 ? 13 : 12;
    if (reg == QLatin1String("0220"))
        return v >= 16 ? 4 : 3;
    if (reg == QLatin1String("C113"))
        return v >= 11 ? 10 : 9;
    if (reg == QLatin1String("C170"))
        return v >= 13 ? 38 : 37;
    // The period is tested first: before 2017 the count is 9 whatever the version. From 2017 on,
    // version 12 gives 26 and version 13 gives 27.
    if (reg == QLatin1String("C176"))
        return !de2017 ? 9 : v >= 13 ? 27 : 26;
    // Here the newer layout is the shorter one, as also in G110 and G125.
    if (reg == QLatin1String("C177"))
        return v >= 13 ? 2 : 3;
    if (reg == QLatin1String("D700"))
        return v >= 19 ? 32 : 31;
    if (reg == QLatin1String("D750"))
        return v >= 19 ? 17 : 16;
    if (reg == QLatin1String("G110"))
        return v >= 4 ? 10 : 12;
    if (reg == QLatin1String("G125"))
        return v >= 4 ? 10 : 11;
    if (reg == QLatin1String("G130"))
        return v >= 14 ? 9 : 8;
    if (reg == QLatin1String("G140"))
        return v >= 14 ? 9 : 3;
    if (reg == QLatin1String("K220"))
        return f.inicio >= QDate(2018, 1, 1) ? 6 : 5;
    // The highest version must be tested first, since 16 also satisfies v >= 14. Version 15 gives
    // 33, version 13 gives 27.
    if (reg == QLatin1String("C500"))
        return v >= 16 ? 40 : v >= 14 ? 33 : 27;
    if (reg == QLatin1String("D100"))
        return f.inicio >= QDate(2018, 1, 1) ? 25 : 23;
    // Version 3 alone has the longer form before 2017: version 4 in 2012 gives 9, and any version
    // from January 2017 gives 10.
    if (reg == QLatin1String("E113"))
        return v == 3 || de2017 ? 10 : 9;
    if (reg == QLatin1String("E116") || reg == QLatin1String("E250"))
        return v >= 4 ? 10 : 9;
    if (reg == QLatin1String("E240"))
        return v >= 5 ? 10 : 9;
    // Decided by the end of the period: a file ending on 31/12/2016 expects 14, one ending on
    // 31/01/2017 expects 22.
    if (reg == QLatin1String("E310"))
        return f.fim > QDate(2016, 12, 31) ? 22 : 14;
    if (reg == QLatin1String("H005")) {
        // Up to version 4 the profile decides and the dates play no part. From version 5 the end
        // date does: 30/06/2012 gives 3, 31/07/2012 gives 4.
        if (v <= 4)
            return f.perfil == QLatin1String("D") ? 4 : 3;
        return f.fim >= QDate(2012, 7, 1) ? 4 : 3;
    }
    if (reg == QLatin1String("H010"))
        return f.inicio >= QDate(2015, 1, 1) ? 11 : 10;
    if (reg == QLatin1String("1010"))
        return v <= 12 ? 10 : v == 13 ? 13 : 14;
    if (reg == QLatin1String("1310"))
        return f.inicio >= QDate(2026, 1, 1) ? 11 : 10;
    // Versions 14 to 17 share 20 fields; 18 and later have 23.
    if (reg == QLatin1String("1391"))
        return v <= 13 ? 17 : v <= 17 ? 20 : 23;
    // Opening and closing registers are matched by suffix for any block, so H001 or K990 needs no
    // table entry. Without this they would fall through to -1 and be reported as unknown.
    if (reg.endsWith(QLatin1String("001")) || reg.endsWith(QLatin1String("990")))
        return 2;
    // -1 can't be a real count, which lets the caller tell an unknown register from a wrong
    // length.
    return fixos.value(reg, -1);
}

} // namespace

QStringList verificaArquivoEfd(const QByteArray& bytes) {
    QStringList erros;
    const ortaga::fiscal::sped::efd::teste::LinhasEfd l =
        ortaga::fiscal::sped::efd::teste::leLinhasEfd(bytes, erros);
    // The emptiness test must come first, because first() needs a non-empty list.
    if (l.regs.isEmpty() || l.regs.first() != QLatin1String("0000"))
        return erros;
    // The two lists run in parallel: campos[i] holds the fields of regs[i], with the register code
    // at index 0.
    const QStringList& regs = l.regs;
    const QList<QStringList>& campos = l.campos;

    // value() yields an empty string when the line is too short, which toInt() turns into 0 and
    // the test below rejects. toInt() reads base 10, so the leading zero of "018" is harmless.
    const int versao = campos[0].value(1).toInt();
    const QDate inicio = QDate::fromString(campos[0].value(3), QStringLiteral("ddMMyyyy"));
    const Leiaute leiaute{versao, inicio, QDate::fromString(campos[0].value(4), QStringLiteral("ddMMyyyy")),
                          campos[0].value(13)};
    if (versao < 1 || !inicio.isValid())
        return erros << "0000 sem versão ou data inicial";

    // Field counts.
    for (int i = 0; i < regs.size(); ++i) {
        // First version that accepts each register. Registers not listed default to 0 and pass:
        // K010 is reported in version 16 and accepted in 17.
        static const QHash<QString, int> desde = {
            {"0221", 17}, {"K010", 17}, {"C191", 13}, {"E300", 10}, {"E310", 10}, {"H020", 5},
            {"H030", 5},  {"C855", 17}, {"C857", 17}, {"C895", 17}, {"C897", 17}, {"1960", 13},
            {"1970", 13}, {"1975", 13}, {"1980", 13}, {"D700", 17}, {"D750", 17}};
        // Doesn't skip the count check that follows, so one line can produce two messages.
        if (versao < desde.value(regs[i], 0))
            erros << QString("linha %1: registro %2 não existe na versão %3")
                         .arg(i + 1)
                         .arg(regs[i])
                         .arg(versao);
        const int esperado = camposEsperados(regs[i], leiaute);
        if (esperado < 0)
            erros << QString("linha %1: registro %2 desconhecido").arg(i + 1).arg(regs[i]);
        else if (campos[i].size() != esperado)
            erros << QString("linha %1: registro %2 com %3 campos, esperados %4")
                         .arg(i + 1)
                         .arg(regs[i])
                         .arg(campos[i].size())
                         .arg(esperado);
    }

    // One character per block, in the order the file must have them, so each date test has to stay
    // at its block's place. A period starting in January 2015 gives "0CDEGH19", one starting in
    // January 2019 gives "0BCDEGHK19".
    QString ordemEsperada = QStringLiteral("0");
    if (inicio >= QDate(2019, 1, 1))
        ordemEsperada += u'B';
    ordemEsperada += QStringLiteral("CDE");
    if (inicio >= QDate(2011, 1, 1))
        ordemEsperada += u'G';
    ordemEsperada += u'H';
    if (inicio >= QDate(2016, 1, 1))
        ordemEsperada += u'K';
    ordemEsperada += QStringLiteral("19");
    ortaga::fiscal::sped::efd::teste::verificaMolduraEfd(l, ordemEsperada, erros);
    return erros;
}

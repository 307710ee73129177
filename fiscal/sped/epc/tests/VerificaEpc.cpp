/*
 * Checks a generated EFD Contribuições file against the layout that its own 0000 declares, and
 * gathers the problems as text. The shared EFD reader first splits the bytes into registers and
 * fields, adding its own findings to the same list. The version and start date of the 0000 then
 * decide the field count expected of each register and which blocks may appear. The block frame
 * check comes last, because it needs the order string built from the registers found.
 */
#include "VerificaEpc.h"

#include "VerificaEfd.h"

#include <QDate>
#include <QHash>

namespace {

// Fields of each register (the code included), from the published layout.
int camposEsperados(const QString& reg, int versao, const QDate& inicio) {
    // Built once, on the first call, for counts that do not depend on version or date. C010 counts
    // 3: the code, the CNPJ and IND_ESCRI. A register whose count varies is tested by name below
    // instead.
    static const QHash<QString, int> fixos = {
        {"0000", 14}, {"0035", 4},  {"0100", 14}, {"0111", 6},  {"0120", 3},  {"0140", 9},  {"0145", 6},
        {"0150", 13}, {"0190", 3},  {"0200", 12}, {"0205", 5},  {"0206", 2},  {"0208", 4},  {"0400", 3},
        {"0450", 3},  {"0500", 9},  {"0600", 4},  {"0900", 15}, {"C010", 3},  {"C100", 29}, {"C110", 3},
        {"C111", 3},  {"C120", 6},  {"C170", 37}, {"C175", 18}, {"C180", 8},  {"C181", 11}, {"C185", 11},
        {"C188", 3},  {"C190", 8},  {"C191", 12}, {"C195", 12}, {"C198", 3},  {"C199", 6},  {"9900", 3},
        {"A010", 2},  {"A100", 21}, {"A110", 3},  {"A111", 3},  {"A120", 9},  {"A170", 18}, {"C380", 8},
        {"C381", 10}, {"C385", 10}, {"C395", 8},  {"C396", 14}, {"C400", 5},  {"C405", 7},  {"C481", 10},
        {"C485", 10}, {"C489", 3},  {"C490", 4},  {"C491", 11}, {"C495", 11}, {"C499", 3},  {"C501", 8},
        {"C505", 8},  {"C509", 3},  {"C600", 22}, {"C601", 7},  {"C605", 7},  {"C609", 3},  {"C800", 17},
        {"C810", 13}, {"C820", 13}, {"C830", 3},  {"C860", 6},  {"C870", 14}, {"C880", 13}, {"C890", 3},
        {"D010", 2},  {"D100", 23}, {"D101", 9},  {"D105", 9},  {"D111", 3},  {"D200", 11}, {"D201", 7},
        {"D205", 7},  {"D209", 3},  {"D300", 19}, {"D309", 3},  {"D350", 23}, {"D359", 3},  {"D501", 8},
        {"D505", 8},  {"D509", 3},  {"D600", 19}, {"D601", 9},  {"D605", 9},  {"D609", 3},  {"F010", 2},
        {"F100", 19}, {"F111", 3},  {"F120", 18}, {"F129", 3},  {"F130", 21}, {"F139", 3},  {"F150", 14},
        {"F200", 22}, {"F205", 18}, {"F210", 11}, {"F211", 3},  {"F500", 16}, {"F509", 3},  {"F510", 16},
        {"F519", 3},  {"F525", 11}, {"F550", 16}, {"F559", 3},  {"F560", 16}, {"F569", 3},  {"F600", 11},
        {"F700", 8},  {"F800", 9},  {"M100", 15}, {"M105", 10}, {"M110", 7},  {"M115", 9},  {"M200", 13},
        {"M205", 4},  {"M211", 6},  {"M215", 10}, {"M220", 7},  {"M225", 9},  {"M230", 7},  {"M300", 8},
        {"M350", 6},  {"M400", 5},  {"M410", 5},  {"M500", 15}, {"M505", 10}, {"M510", 7},  {"M515", 9},
        {"M600", 13}, {"M605", 4},  {"M611", 6},  {"M615", 10}, {"M620", 7},  {"M625", 9},  {"M630", 7},
        {"M700", 8},  {"M800", 5},  {"M810", 5},  {"1010", 7},  {"1011", 26}, {"1020", 4},  {"1050", 19},
        {"1100", 18}, {"1101", 22}, {"1102", 4},  {"1200", 11}, {"1210", 11}, {"1220", 5},  {"1300", 8},
        {"1500", 18}, {"1501", 22}, {"1502", 4},  {"1600", 11}, {"1610", 11}, {"1620", 5},  {"1700", 8},
        {"1800", 9},  {"1809", 3},  {"1900", 13}, {"P010", 2},  {"P100", 12}, {"P110", 5},  {"P199", 3},
        {"P200", 7},  {"P210", 7},  {"I010", 4},  {"I100", 12}, {"I199", 3},  {"I200", 6},  {"I299", 3},
        {"I300", 5},  {"I399", 3}};
    // The base adjustments of M210 and M610 from layout 005.
    if (reg == QLatin1String("M210") || reg == QLatin1String("M610"))
        return versao >= 5 ? 16 : 13;
    // The electronic keys: C500's with layout 006, D500's from April 2025.
    if (reg == QLatin1String("C500"))
        return versao >= 6 ? 15 : 14;
    // This one goes by the start date, not the version: a period from 1 March 2025 expects 22
    // fields, one from 1 April 2025 expects 23.
    if (reg == QLatin1String("D500"))
        return inicio >= QDate(2025, 4, 1) ? 23 : 22;
    if (reg == QLatin1String("0110"))
        return versao >= 3 ? 5 : 4;
    // Openings and closings such as C001 and C990, like the final 9999, hold the code and one more
    // field. The suffix test spares them a row in the table.
    if (reg.endsWith(QLatin1String("001")) || reg.endsWith(QLatin1String("990")) ||
        reg == QLatin1String("9999"))
        return 2;
    // -1 marks a code with no known count, which the caller reports as unknown instead of
    // comparing sizes.
    return fixos.value(reg, -1);
}

} // namespace

QStringList verificaArquivoEpc(const QByteArray& bytes) {
    using namespace ortaga::fiscal::sped::efd::teste;
    QStringList erros;
    const LinhasEfd l = leLinhasEfd(bytes, erros);
    if (l.regs.isEmpty() || l.regs.first() != QLatin1String("0000"))
        return erros;
    // Index 0 is the register code itself, so 1 is the version and 5 the start date. A missing or
    // malformed field gives 0 or an invalid date, which the test below catches.
    const int versao = l.campos[0].value(1).toInt();
    const QDate inicio = QDate::fromString(l.campos[0].value(5), QStringLiteral("ddMMyyyy"));
    if (versao < 1 || !inicio.isValid())
        return erros << "0000 sem versão ou data inicial";

    for (int i = 0; i < l.size(); ++i) {
        const int esperado = camposEsperados(l.regs[i], versao, inicio);
        if (esperado < 0)
            erros << QString("linha %1: registro %2 desconhecido").arg(i + 1).arg(l.regs[i]);
        else if (l.campos[i].size() != esperado)
            erros << QString("linha %1: registro %2 com %3 campos, esperados %4")
                         .arg(i + 1)
                         .arg(l.regs[i])
                         .arg(l.campos[i].size())
                         .arg(esperado);
    }

    // Block I only with data from 2014, block P only without data or with CPRB revenue (from 2025 always
    // without data). Every block opens with its X001 and closes with its X990.
    QString ordem = QStringLiteral("0ACDF");
    if (l.regs.contains(QStringLiteral("I990"))) {
        ordem += u'I';
        if (inicio < QDate(2014, 1, 1))
            erros << "bloco I antes de 2014";
    }
    ordem += u'M';
    if (l.regs.contains(QStringLiteral("P990")))
        ordem += u'P';
    ordem += QStringLiteral("19");
    if (inicio >= QDate(2025, 1, 1) && l.regs.contains(QStringLiteral("P010")))
        erros << "P010 a partir de 2025";
    verificaMolduraEfd(l, ordem, erros, QString());
    return erros;
}

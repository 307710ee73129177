/*
 * Reads a generated EFD file back and tests it in two independent ways: against its own totals and
 * against a stored copy. leLinhasEfd turns the bytes into register codes and fields, and
 * verificaMolduraEfd then recounts blocks and registers from that result; both add to an error
 * list, so a single run can report several problems. confereComReferencia skips that parsing and
 * reports straight to gtest, stopping at the first line that differs.
 */
#include "VerificaEfd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ortaga::fiscal::sped::efd::teste {

LinhasEfd leLinhasEfd(const QByteArray& bytes, QStringList& erros) {
    LinhasEfd out;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        erros << "arquivo começa com BOM";
    if (!bytes.endsWith("\r\n"))
        erros << "última linha sem CR LF";
    QList<QByteArray> brutas = bytes.split('\n');
    // A file that ends in a line feed leaves an empty piece after the last split, which is not a
    // line. Empty input also gives one empty piece, so it reaches the "arquivo vazio" case below.
    if (!brutas.isEmpty() && brutas.back().isEmpty())
        brutas.removeLast();
    QStringList linhas;
    for (int i = 0; i < brutas.size(); ++i) {
        QByteArray l = brutas[i];
        if (!l.endsWith('\r'))
            erros << QString("linha %1 sem CR LF").arg(i + 1);
        else
            l.chop(1);
        linhas << QString::fromLatin1(l);
    }
    if (linhas.isEmpty()) {
        erros << "arquivo vazio";
        return out;
    }

    static const QRegularExpression forma(QStringLiteral("^\\|[0-9A-Z]{4}\\|.*\\|$"));
    for (int i = 0; i < linhas.size(); ++i) {
        if (!forma.match(linhas[i]).hasMatch())
            erros << QString("linha %1 fora do formato |REG|...|: %2").arg(i + 1).arg(linhas[i]);
        QStringList c = linhas[i].split(u'|');
        c.removeFirst();
        c.removeLast();
        // The register code stays at index 0, so |C990|12| becomes {C990, 12} and value(1) is the
        // first data field.
        out.campos << c;
        out.regs << (c.isEmpty() ? QString() : c[0]);
    }
    if (out.regs.first() != QLatin1String("0000"))
        erros << "primeira linha não é 0000";
    if (out.regs.last() != QLatin1String("9999"))
        erros << "última linha não é 9999";
    return out;
}

void verificaMolduraEfd(const LinhasEfd& l, const QString& ordemEsperada, QStringList& erros,
                        const QString& semAbertura) {
    const QStringList& regs = l.regs;
    const QList<QStringList>& campos = l.campos;
    if (regs.isEmpty())
        return;

    // Blocks in order, each framed by its opener and closer, the closer counting the block's lines.
    QString ordem;
    QMap<QChar, int> linhasBloco;
    for (int i = 0; i < regs.size(); ++i) {
        const QChar b = regs[i].isEmpty() ? QChar() : regs[i].at(0);
        if (ordem.isEmpty() || ordem.back() != b) {
            // i is the 1-based number of the previous line, the one that should have been the
            // closer.
            if (!ordem.isEmpty() && regs[i - 1] != ordem.back() + QStringLiteral("990"))
                erros << QString("linha %1: bloco %2 termina sem %2990").arg(i).arg(ordem.back());
            if (ordem.contains(b))
                erros << QString("linha %1: bloco %2 reaparece").arg(i + 1).arg(b);
            ordem += b;
            const QString abertura = b + QStringLiteral("001");
            // Block 0 is exempt because it begins with 0000, which leLinhasEfd checks.
            if (b != u'0' && regs[i] != abertura && !semAbertura.contains(b))
                erros << QString("linha %1: bloco %2 não começa por %3").arg(i + 1).arg(b).arg(abertura);
        }
        ++linhasBloco[b];
        // The closer was counted just above, so B001 followed by B990 must say 2. Block 9 waits
        // until after the loop, because 9990 also counts the lines that follow it, such as 9999.
        if (regs[i].endsWith(QLatin1String("990")) && b != u'9') {
            if (campos[i].value(1).toInt() != linhasBloco[b])
                erros << QString("%1 informa %2 linhas, o bloco tem %3")
                             .arg(regs[i])
                             .arg(campos[i].value(1))
                             .arg(linhasBloco[b]);
            if (i + 1 < regs.size() && regs[i + 1].at(0) == b)
                erros << QString("linha %1: %2 não fecha o bloco").arg(i + 1).arg(regs[i]);
        }
    }
    if (ordem != ordemEsperada)
        erros << QString("blocos na ordem %1, esperada %2").arg(ordem, ordemEsperada);

    // Census.
    QMap<QString, int> ocorrencias;
    for (const QString& r : regs)
        ++ocorrencias[r];
    QMap<QString, int> censo;
    for (int i = 0; i < regs.size(); ++i) {
        if (regs[i] != QLatin1String("9900"))
            continue;
        const QString reg = campos[i].value(1);
        if (censo.contains(reg))
            erros << QString("9900 repete o registro %1").arg(reg);
        censo[reg] = campos[i].value(2).toInt();
    }
    // Compares in both directions: here each register found in the file needs a matching census
    // entry, 9900, 9990 and 9999 included; the next loop catches entries for registers the file
    // lacks.
    for (auto it = ocorrencias.cbegin(); it != ocorrencias.cend(); ++it) {
        if (!censo.contains(it.key()))
            erros << QString("registro %1 sem linha 9900").arg(it.key());
        else if (censo[it.key()] != it.value())
            erros << QString("9900 de %1 informa %2, o arquivo tem %3")
                         .arg(it.key())
                         .arg(censo[it.key()])
                         .arg(it.value());
    }
    for (auto it = censo.cbegin(); it != censo.cend(); ++it)
        if (!ocorrencias.contains(it.key()))
            erros << QString("9900 informa o registro %1, ausente do arquivo").arg(it.key());

    const int i9990 = regs.indexOf(QStringLiteral("9990"));
    if (i9990 < 0)
        erros << "sem 9990";
    else if (campos[i9990].value(1).toInt() != linhasBloco[u'9'])
        erros << QString("9990 informa %1, o bloco 9 tem %2")
                     .arg(campos[i9990].value(1))
                     .arg(linhasBloco[u'9']);
    if (campos.last().value(1).toInt() != regs.size())
        erros << QString("9999 informa %1, o arquivo tem %2").arg(campos.last().value(1)).arg(regs.size());
}

QByteArray lerArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linhasDe(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

QStringList comRegistro(const QStringList& linhas, const QString& reg) {
    QStringList out;
    for (const QString& l : linhas)
        if (l.startsWith(u'|' + reg + u'|'))
            out << l;
    return out;
}

void confereComReferencia(const QByteArray& obtido, const QString& pasta, const char* nome) {
    const QString caminho = pasta + u'/' + QLatin1String(nome);
    // Setting the variable is enough, whatever its value; the call then compares nothing.
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVA_REFERENCIAS")) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    const QByteArray esperado = lerArquivo(caminho);
    // An unreadable reference and an empty one look the same here, so an empty file can't serve as
    // a reference.
    ASSERT_FALSE(esperado.isEmpty()) << "referência ausente: " << caminho.toStdString();
    if (obtido == esperado)
        return;
    const QStringList a = linhasDe(obtido), b = linhasDe(esperado);
    // value(i) past the end gives an empty string, so when one side is longer its first surplus
    // line with text is reported as the difference.
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            ADD_FAILURE() << nome << ", linha " << i + 1 << ":\n obtida:   " << a.value(i).toStdString()
                          << "\n esperada: " << b.value(i).toStdString();
            return;
        }
    // Reached when the lines agree but the bytes do not, for example when one side lacks the final
    // CR LF, which linhasDe drops.
    ADD_FAILURE() << nome << ": bytes diferentes (fim de linha ou codificação)";
}

} // namespace ortaga::fiscal::sped::efd::teste

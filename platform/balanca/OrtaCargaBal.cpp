#include "OrtaCargaBal.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <iterator>

namespace ortaga::balanca {

namespace {

const char* const Nomes[] = {"Filizola",    "Toledo",          "Urano",         "Urano S",
                             "Toledo MGV5", "Toledo MGV6",     "Toledo MGV7",   "Urano URF32",
                             "Ramuza",      "Toledo MGV5Ver1", "Triunfo Rdc429"};

// The loaders read plain ASCII: accents go, and nothing may break a fixed-width line.
QString textoPlano(const QString& texto) {
    QString r;
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const ushort u = c.unicode();
        r += (u >= 0x20 && u < 0x7f) ? c : QChar(u == 0 ? ' ' : (u < 0x20 ? ' ' : '?'));
    }
    return r;
}

QString alfa(const QString& texto, int largura) {
    return textoPlano(texto).left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString numero(qint64 valor, int largura, const TOrtaCargaBalItem& item, const char* campo) {
    const QString t = QString::number(valor);
    if (valor < 0 || t.size() > largura)
        throw Erro(QStringLiteral("O %1 do produto %2 (%3) não cabe no arquivo da balança.")
                       .arg(QString::fromUtf8(campo))
                       .arg(item.Codigo)
                       .arg(textoPlano(item.Descricao).trimmed()));
    return t.rightJustified(largura, QLatin1Char('0'));
}

qint64 centavos(Currency v) {
    return v.rounded(2).raw() / 100;
}

int diasValidade(const TOrtaCargaBalItem& i) {
    return i.TipoValidade == TTipoValidade::tpvMeses ? i.Validade * 30 : i.Validade;
}

// Filizola CADTXT.TXT: code (6), sale kind ("P" by weight, "U" by unit), description (22), price in cents
// (7), shelf life in days (3).
QString linhaFilizola(const TOrtaCargaBalItem& i) {
    return numero(i.Codigo, 6, i, "código") +
           (i.Tipo == TTipoVenda::tpvUnidade ? QLatin1Char('U') : QLatin1Char('P')) + alfa(i.Descricao, 22) +
           numero(centavos(i.ValorVenda), 7, i, "preço") + numero(diasValidade(i), 3, i, "prazo de validade");
}

// Toledo: department (2), kind ("0" by weight, "1" by unit, "2" EAN-13), code (6), price in cents (6), shelf
// life in days (3), two description lines of 25.
QString inicioToledo(const TOrtaCargaBalItem& i) {
    const QChar tipo = i.Tipo == TTipoVenda::tpvUnidade
                           ? QLatin1Char('1')
                           : (i.Tipo == TTipoVenda::tpvEAN13 ? QLatin1Char('2') : QLatin1Char('0'));
    const QString d = textoPlano(i.Descricao);
    return numero(i.Setor.Codigo, 2, i, "setor") + tipo + numero(i.Codigo, 6, i, "código") +
           numero(centavos(i.ValorVenda), 6, i, "preço") +
           numero(diasValidade(i), 3, i, "prazo de validade") + alfa(d.left(25), 25) + alfa(d.mid(25), 25);
}

// MGV5 and later add, zeroed: extra information (6), picture (4), nutrition (6), print the validity and the
// packing dates ("1" each), supplier (4), lot (12), special code (11), price version (1), sound (4), tare
// (4), fractioner (4), extra fields (4 + 4), conservation (4), supplier's EAN-13 (12).
QString linhaMgv(const TOrtaCargaBalItem& i, bool completa) {
    QString l = inicioToledo(i) + QStringLiteral("000000") + QStringLiteral("0000") +
                QStringLiteral("000000") + QStringLiteral("11");
    if (completa)
        l += QString(4 + 12 + 11 + 1 + 4 + 4 + 4 + 4 + 4 + 4 + 12, QLatin1Char('0'));
    return l;
}

struct Layout {
    const char* arquivo;
    QString (*linha)(const TOrtaCargaBalItem&);
};

std::optional<Layout> layoutDe(TModelo m) {
    switch (m) {
    case TModelo::modFilizola:
        return Layout{"CADTXT.TXT", &linhaFilizola};
    case TModelo::modToledo:
        return Layout{"TXITENS.TXT", &inicioToledo};
    case TModelo::modToledoMGV5:
    case TModelo::modToledoMGV6:
    case TModelo::modToledoMGV7:
        return Layout{"ITENSMGV.TXT", [](const TOrtaCargaBalItem& i) { return linhaMgv(i, true); }};
    case TModelo::modToledoMGV5Ver1:
        return Layout{"ITENSMGV.TXT", [](const TOrtaCargaBalItem& i) { return linhaMgv(i, false); }};
    default:
        return std::nullopt;
    }
}

} // namespace

QStringList TOrtaCargaBal::nomesModelos() {
    QStringList r;
    for (const char* n : Nomes)
        r << QString::fromUtf8(n);
    return r;
}

QStringList TOrtaCargaBal::arquivosDoModelo(TModelo modelo) {
    const auto l = layoutDe(modelo);
    return l ? QStringList{QLatin1String(l->arquivo)} : QStringList();
}

void TOrtaCargaBal::GerarArquivos(const QString& pasta) {
    const auto layout = layoutDe(Modelo);
    if (!layout) {
        // The user picks again among the models whose files are written.
        QStringList comArquivo;
        for (int m = 0; m < static_cast<int>(std::size(Nomes)); ++m)
            if (layoutDe(static_cast<TModelo>(m)))
                comArquivo << QString::fromUtf8(Nomes[m]);
        throw Erro(
            QStringLiteral("O arquivo de carga da balança %1 não é gerado pelo programa. Escolha um dos "
                           "modelos: %2.")
                .arg(QString::fromUtf8(Nomes[static_cast<int>(Modelo)]),
                     comArquivo.join(QStringLiteral(", "))));
    }
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        throw Erro(QStringLiteral("O diretório \"%1\" não existe.").arg(pasta));
    // Every line first: a product that does not fit stops the load before any file changes.
    QByteArray conteudo;
    const int total = static_cast<int>(Produtos.size());
    int passo = 0;
    for (const TOrtaCargaBalItem& i : Produtos) {
        conteudo += layout->linha(i).toLatin1() + "\r\n";
        if (Progresso)
            Progresso(QStringLiteral("Gerando produto %1").arg(i.Codigo), ++passo, total);
    }
    QSaveFile f(QDir(pasta).filePath(QLatin1String(layout->arquivo)));
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                       .arg(QDir(pasta).filePath(QLatin1String(layout->arquivo)), f.errorString()));
    if (Progresso)
        Progresso(QStringLiteral("Arquivo gerado"), total, total);
}

} // namespace ortaga::balanca

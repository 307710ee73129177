// Reads a receipt written in the tag language and writes the printer bytes to a file or prints them as hex.
#include "OrtaCodePages.h"
#include "OrtaPosPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

using namespace ortaga::pos;
using namespace ortaga::device;

namespace {

// Returns the exit status so that main can end with "return uso()". Status 2 means a wrong command
// line, while 1 is kept for a receipt that can't be read or a printer error.
int uso() {
    std::fprintf(
        stderr,
        "uso: posprinter_tool [--modelo NOME] [--colunas N] [--pagina 437|850|852|860|1252|utf8|nenhuma]\n"
        "                     [--espaco N] [--saida ARQUIVO | --hex] RECIBO.txt\n"
        "  NOME: texto, escpos, bematech, daruma, elgin, diebold, epsonp2, custom, star, zjiang,\n"
        "        gprinter, datecs, sunmi (padrão escpos)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    QString modelo = QStringLiteral("escpos"), pagina = QStringLiteral("850"), saida, entrada;
    int colunas = 48, espaco = 0;
    bool hex = false;
    for (int i = 0; i < a.size(); ++i) {
        const QString& o = a[i];
        // Moves i on to the option's value, so the loop does not read that value again as an
        // option or as the receipt's name. An option at the end of the line gets an empty string.
        auto valor = [&]() -> QString { return i + 1 < a.size() ? a[++i] : QString(); };
        if (o == QLatin1String("--modelo"))
            modelo = valor().toLower();
        else if (o == QLatin1String("--colunas"))
            colunas = valor().toInt();
        else if (o == QLatin1String("--pagina"))
            pagina = valor().toLower();
        else if (o == QLatin1String("--espaco"))
            espaco = valor().toInt();
        else if (o == QLatin1String("--saida"))
            saida = valor();
        else if (o == QLatin1String("--hex"))
            hex = true;
        else if (o.startsWith(QLatin1String("--")))
            return uso();
        else
            entrada = o;
    }
    // One of the two outputs is required. When both are given, --hex wins and the --saida file is
    // neither removed nor written.
    if (entrada.isEmpty() || (saida.isEmpty() && !hex) || colunas <= 0)
        return uso();

    using M = TOrtaPosPrinterModelo;
    static const QHash<QString, M> modelos = {
        {QStringLiteral("texto"), M::ppTexto},          {QStringLiteral("escpos"), M::ppEscPosEpson},
        {QStringLiteral("bematech"), M::ppEscBematech}, {QStringLiteral("daruma"), M::ppEscDaruma},
        {QStringLiteral("elgin"), M::ppEscVox},         {QStringLiteral("diebold"), M::ppEscDiebold},
        {QStringLiteral("epsonp2"), M::ppEscEpsonP2},   {QStringLiteral("custom"), M::ppCustomPos},
        {QStringLiteral("star"), M::ppEscPosStar},      {QStringLiteral("zjiang"), M::ppEscZJiang},
        {QStringLiteral("gprinter"), M::ppEscGPrinter}, {QStringLiteral("datecs"), M::ppEscDatecs},
        {QStringLiteral("sunmi"), M::ppEscSunmi}};
    using P = TOrtaPosPaginaCodigo;
    static const QHash<QString, P> paginas = {
        {QStringLiteral("437"), P::pc437},     {QStringLiteral("850"), P::pc850},
        {QStringLiteral("852"), P::pc852},     {QStringLiteral("860"), P::pc860},
        {QStringLiteral("1252"), P::pc1252},   {QStringLiteral("utf8"), P::pcUTF8},
        {QStringLiteral("nenhuma"), P::pcNone}};
    // Both names are checked before any file is touched, because value() on an unknown key would
    // quietly give a default-constructed enum value.
    if (!modelos.contains(modelo) || !paginas.contains(pagina))
        return uso();

    QFile f(entrada);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Não foi possível ler %s\n", qPrintable(entrada));
        return 1;
    }
    const QByteArray bruto = f.readAll();
    // Receipts are UTF-8 or the shop computers' 8-bit text (Windows-1252).
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The bytes are decoded when the result becomes a QString, so hasError() means something only
    // after this line. A lone Windows-1252 "ç" (byte E7) before a plain letter is invalid UTF-8
    // and leads to the second decoding.
    QString texto = utf8(bruto);
    if (utf8.hasError())
        texto = OrtaDeWindows1252(bruto);

    TOrtaPosPrinter p;
    p.setModelo(modelos.value(modelo));
    p.PaginaDeCodigo = paginas.value(pagina);
    p.ColunasFonteNormal = colunas;
    // Bounded before the cast, since 300 would otherwise wrap to 44 in eight bits; here it becomes
    // 255, and -4 becomes 0.
    p.EspacoEntreLinhas = std::uint8_t(qBound(0, espaco, 255));
    p.PastasImagens << QFileInfo(entrada).absolutePath();
    QByteArray capturado;
    if (hex) {
        p.setPorta(QStringLiteral("file:/dev/null"));
        p.OnEnviarStringDevice = [&](const QByteArray& b, bool& tratado) {
            capturado += b;
            tratado = true;
        };
    } else {
        // The output of an earlier run goes first, so its bytes don't mix with the new ones. If
        // there is none, remove() just returns false.
        QFile::remove(saida);
        p.setPorta(QStringLiteral("file:") + saida);
    }
    try {
        p.Ativar();
        p.Imprimir(texto);
        p.Desativar();
    } catch (const EPosPrinterException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (hex) {
        // Each byte gives two digits and a space, except the last, which has no space. A step of
        // 48 is therefore 16 bytes, and taking 47 drops the space at the line's end: 20 bytes make
        // 59 characters, printed as lines of 47 and 11.
        const QByteArray h = capturado.toHex(' ').toUpper();
        for (qsizetype i = 0; i < h.size(); i += 48)
            std::printf("%s\n", h.mid(i, 47).constData());
    }
    return 0;
}

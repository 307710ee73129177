/*
 * Turns the terminal's database row into printer settings, applies them to the one OrtaPosPrinter1
 * and sends receipts and the logo through it. The expected order is ConfiguraImpressora(), which
 * closes, sets up and reopens the printer, then ImprimeLogo() or ImprimeTexto(), which do not open
 * it themselves. Settings pass as text from the row through configuracaoImpressora(), so an
 * unreadable column becomes a default and not an error. The logo path comes from the company's
 * sales parameters, not from the terminal row.
 */
#include "DMImpressao.h"

#include <QFileInfo>
#include <QSqlRecord>

#include <array>

namespace ortaga::pos {

namespace {

struct NomeModelo {
    const char* nome;
    TOrtaPosPrinterModelo modelo;
};

// Names as stored in VENDAS_TERMINAIS.MODELO, in the order they are tested.
constexpr std::array<NomeModelo, 11> Modelos{{
    {"DARUMA", TOrtaPosPrinterModelo::ppEscDaruma},
    {"BEMATECH", TOrtaPosPrinterModelo::ppEscBematech},
    {"ELGIN", TOrtaPosPrinterModelo::ppEscPosEpson},
    {"DIEBOLD", TOrtaPosPrinterModelo::ppEscDiebold},
    {"EPSON", TOrtaPosPrinterModelo::ppEscPosEpson},
    {"VOX", TOrtaPosPrinterModelo::ppEscVox},
    {"POSSTAR", TOrtaPosPrinterModelo::ppEscPosStar},
    {"JIANG", TOrtaPosPrinterModelo::ppEscZJiang},
    {"GPRINTER", TOrtaPosPrinterModelo::ppEscGPrinter},
    {"EPSONP2", TOrtaPosPrinterModelo::ppEscEpsonP2},
    {"QUIBOPDV PRINTER", TOrtaPosPrinterModelo::ppEscGPrinter},
}};

// Goes through text so that a missing column, a null, an empty string and a word all end the same
// way: toInt() fails and `padrao` is returned. "40 " gives 40 after the trim; "40.0" is no integer
// and gives the default. A negative number is accepted as it stands.
int inteiroMapa(const QVariantMap& linha, const char* coluna, int padrao) {
    bool ok = false;
    const int v = linha.value(QLatin1String(coluna)).toString().trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace

TOrtaPosPrinterModelo modeloImpressora(const QString& modelo) {
    // The whole name has to match, case included, so "EPSON" does not catch "EPSONP2", and "Elgin"
    // ends as plain text.
    for (const NomeModelo& m : Modelos)
        if (modelo == QLatin1String(m.nome))
            return m.modelo;
    return TOrtaPosPrinterModelo::ppTexto;
}

// The slash alone decides: " COM3 " becomes "com3", while "/dev/usb/LP0" loses only outer spaces.
QString portaImpressora(const QString& porta) {
    const QString p = porta.trimmed();
    return p.contains(QLatin1Char('/')) ? p : p.toLower();
}

ConfiguracaoImpressora configuracaoImpressora(const QVariantMap& t) {
    ConfiguracaoImpressora c;
    c.termica = t.value(QStringLiteral("TIPOIMPRESSORA")).toString().trimmed() == QLatin1String("2");
    c.modelo = modeloImpressora(t.value(QStringLiteral("MODELO")).toString().trimmed());
    c.porta = portaImpressora(t.value(QStringLiteral("PORTA")).toString());
    c.velocidade = inteiroMapa(t, "VELOCIDADE", 0);
    c.colunas = inteiroMapa(t, "COLUNAS", 48);
    c.linhasEntreCupons = inteiroMapa(t, "LINHAS_ENTRE_CUPOM", 5);
    c.espacoEntreLinhas = inteiroMapa(t, "ESPACO_ENTRE_LINHAS", 0);
    c.logoKeyCode1 = inteiroMapa(t, "L1", 32);
    c.logoKeyCode2 = inteiroMapa(t, "L2", 32);
    c.logoFatorX = inteiroMapa(t, "L3", 1);
    c.logoFatorY = inteiroMapa(t, "L4", 1);
    return c;
}

TDMImpressao::TDMImpressao(Conexao& conexao, const Sessao& sessao, const QString& terminal)
    : m_conexao(conexao), m_sessao(sessao), m_terminal(terminal) {
    OrtaPosPrinter1.ConfigBarras = TOrtaConfigBarras{};
    OrtaPosPrinter1.ConfigBarras.MostrarCodigo = false;
    OrtaPosPrinter1.ConfigQRCode.setTipo(2);
    OrtaPosPrinter1.ConfigQRCode.setLarguraModulo(4);
    OrtaPosPrinter1.ConfigQRCode.setErrorLevel(0);
    OrtaPosPrinter1.LinhasEntreCupons = 0;
    // Image tags read only from the logo's folder; until one is set, from nowhere.
    OrtaPosPrinter1.PastasImagens.clear();
}

TDMImpressao::~TDMImpressao() = default;

// Does not fail for an unregistered terminal: the empty map gives `termica` false, which makes
// ConfiguraImpressora() and ImprimeLogo() return without touching the printer.
ConfiguracaoImpressora TDMImpressao::configuracaoTerminal() {
    // The row's columns by name, as configuracaoImpressora() reads them; no row: the defaults.
    QVariantMap r;
    Consulta c(m_conexao, QStringLiteral("SELECT TIPOIMPRESSORA, MODELO, PORTA, VELOCIDADE, COLUNAS, "
                                         "LINHAS_ENTRE_CUPOM, ESPACO_ENTRE_LINHAS, L1, L2, L3, L4 FROM "
                                         "VENDAS_TERMINAIS WHERE NOME = :N"));
    c.bind(QStringLiteral(":N"), m_terminal).executar();
    if (c.proximo()) {
        const QSqlRecord rec = c.query().record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i), c.valor(i));
    }
    return configuracaoImpressora(r);
}

void TDMImpressao::ConfiguraImpressora(const QString& porta) {
    // Settings edited on another screen take effect at once: the row is read for every job.
    const ConfiguracaoImpressora c = configuracaoTerminal();
    if (!c.termica)
        return;
    TOrtaPosPrinter& p = OrtaPosPrinter1;
    // Closed before the model, port and speed change and opened again only once all of them are
    // set, so the connection never runs on a mix of old and new settings.
    p.Desativar();
    p.setModelo(c.modelo);
    p.setPorta(porta.isEmpty() ? c.porta : porta);
    p.Device().Baud = c.velocidade;
    p.ColunasFonteNormal = c.colunas;
    p.LinhasEntreCupons = c.linhasEntreCupons;
    p.EspacoEntreLinhas = static_cast<std::uint8_t>(c.espacoEntreLinhas);
    p.ConfigLogo.KeyCode1 = static_cast<std::uint8_t>(c.logoKeyCode1);
    p.ConfigLogo.KeyCode2 = static_cast<std::uint8_t>(c.logoKeyCode2);
    p.ConfigLogo.FatorX = static_cast<std::uint8_t>(c.logoFatorX);
    p.ConfigLogo.FatorY = static_cast<std::uint8_t>(c.logoFatorY);
    // The folder follows the logo of the session's company at this moment; with no logo the list
    // is emptied again, so the folder of an earlier job does not stay readable.
    const QString logo = arquivoLogo();
    p.PastasImagens = logo.isEmpty() ? QStringList() : QStringList{QFileInfo(logo).absolutePath()};
    p.Ativar();
}

// The buffer is cleared first so that lines left from an earlier job do not print with this one.
// "A\r\nB\n" gives the lines A and B; "A\n\n" gives A and one blank line, since only the last
// break is dropped.
void TDMImpressao::ImprimeTexto(const QString& texto) {
    TOrtaPosPrinter& p = OrtaPosPrinter1;
    p.LimparBuffer();
    if (!texto.isEmpty()) {
        QString t = texto;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (t.endsWith(QLatin1Char('\n')))
            t.chop(1); // a closing line break is no blank line
        for (const QString& linha : t.split(QLatin1Char('\n')))
            p.AdicionarLinhaBuffer(linha);
    }
    p.Imprimir(QString(), false, true, true, 1);
}

QString TDMImpressao::arquivoLogo() {
    Consulta c(m_conexao, QStringLiteral("SELECT LOGOMARCA FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("LOGOMARCA")).trimmed() : QString();
}

// Reads the terminal row itself, so a terminal without a receipt printer is skipped even if
// ConfiguraImpressora() was not called. A path that is empty, missing or a folder prints nothing
// and raises nothing.
void TDMImpressao::ImprimeLogo() {
    if (!configuracaoTerminal().termica)
        return;
    const QString logo = arquivoLogo();
    if (logo.isEmpty() || !QFileInfo(logo).isFile())
        return;
    OrtaPosPrinter1.ImprimirLinha(QStringLiteral("</ce>"));
    OrtaPosPrinter1.ImprimirImagemArquivo(logo);
}

} // namespace ortaga::pos

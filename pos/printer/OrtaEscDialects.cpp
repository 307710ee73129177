/*
 * Builds the byte sequences that different receipt printer families expect, and interprets their
 * replies. Each constructor fills the Cmd table with fixed sequences and most also list the tags
 * the model cannot honour; the overridden methods build commands whose bytes depend on the owner's
 * configuration, reached through fpPosPrinter. Three families derive straight from
 * TOrtaPosPrinterClass, one builds on Bematech, and the others adjust what the Epson class set up.
 * Status readers turn reply bits into flags and record stErroLeitura when an exception occurs,
 * while LerInfo rebuilds the shared Info list from scratch on each call. Daruma also has a
 * configuration step that depends on that list and changes what its initialisation sends.
 */
#include "OrtaPosPrinterClass.h"

namespace ortaga::pos {

namespace {

using S = TOrtaPosTipoStatus;

char letraErro(int nivel) {
    // The clamp keeps the index inside the four letters: 2 gives 'Q', and 7 is treated as 3 and
    // gives 'H'.
    return "LMQH"[qBound(0, nivel, 3)];
}

// Two key codes read together as a decimal number ("0" and "1" make 1).
int keyCodesNumero(const TOrtaConfigLogo& l, int padrao) {
    bool ok = false;
    // The key codes are used as characters, so 51 and 50 ('3' and '2') give 32. A pair that does
    // not parse as a number yields padrao.
    const int n = QString(QChar(l.KeyCode1)).append(QChar(l.KeyCode2)).toInt(&ok);
    return ok ? n : padrao;
}

// Shared by the drivers that clear the page mode sequences, so the tags are declared unsupported
// wherever the commands are empty.
const QList<QByteArray> tagsModoPagina = {
    "<mp>",      "</mp>",        "</mp_imprimir>", "<mp_direcao>", "<mp_esquerda>",
    "<mp_topo>", "<mp_largura>", "<mp_altura>",    "<mp_espaco>",  "</mp_configurar>"};

} // namespace

// ---------------------------------------------------------------- Epson P2 (impact, older escape set)

TOrtaEscEpsonP2::TOrtaEscEpsonP2(TOrtaPosImpressora* owner) : TOrtaPosPrinterClass(owner) {
    ModeloStr = QStringLiteral("EscEpsonP2");
    // The reset ends with 0x0F, the byte also used for FonteNormal and LigaCondensado, so after a
    // reset the printer is already in the pitch this driver treats as normal. FonteA and
    // DesligaCondensado share 0x12.
    Cmd.Zera = bytes({0x1B, 0x40, 0x0F});
    Cmd.EspacoEntreLinhasPadrao = bytes({0x1B, 0x32});
    Cmd.EspacoEntreLinhas = bytes({0x1B, 0x30});
    Cmd.LigaNegrito = bytes({0x1B, 0x47});
    Cmd.DesligaNegrito = bytes({0x1B, 0x48});
    Cmd.LigaExpandido = bytes({0x1B, 0x57, 0x31});
    Cmd.DesligaExpandido = bytes({0x1B, 0x57, 0x30});
    Cmd.LigaSublinhado = bytes({0x1B, 0x2D, 0x01});
    Cmd.DesligaSublinhado = bytes({0x1B, 0x2D, 0x00});
    Cmd.LigaItalico = bytes({0x1B, 0x34});
    Cmd.DesligaItalico = bytes({0x1B, 0x35});
    Cmd.LigaCondensado = bytes({0x0F});
    Cmd.DesligaCondensado = bytes({0x12});
    Cmd.FonteNormal = bytes({0x0F});
    Cmd.FonteA = bytes({0x12});
    Cmd.FonteB = bytes({0x0F});
    // No alignment, cut or beep sequence is set above, so the tags that would need one are listed
    // here next to the barcode, QR code, logo, drawer and page mode tags.
    TagsNaoSuportadas = {"<ean8>",         "<ean13>",
                         "<std>",          "<inter>",
                         "<code11>",       "<code39>",
                         "<code93>",       "<code128>",
                         "<upca>",         "<upce>",
                         "<codabar>",      "<msi>",
                         "<code128a>",     "<code128b>",
                         "<code128c>",     "<qrcode>",
                         "<ad>",           "<ae>",
                         "<ce>",           "<in>",
                         "</in>",          "</corte_parcial>",
                         "</corte_total>", "<logo_imprimir>",
                         "</abre_gaveta>", "<abre_gaveta>",
                         "</beep>",        "<mp>"};
}

// ---------------------------------------------------------------- Bematech

TOrtaEscBematech::TOrtaEscBematech(TOrtaPosImpressora* owner) : TOrtaPosPrinterClass(owner) {
    ModeloStr = QStringLiteral("EscBematech");
    Cmd.Zera = bytes({0x1B, 0x40});
    Cmd.EspacoEntreLinhasPadrao = bytes({0x1B, 0x32});
    Cmd.EspacoEntreLinhas = bytes({0x1B, 0x33});
    Cmd.LigaNegrito = bytes({0x1B, 0x45});
    Cmd.DesligaNegrito = bytes({0x1B, 0x46});
    // The parameter is the binary value 1, where the Epson P2 table sends the digit '1' (0x31).
    // The two tables are not interchangeable even though the command letters match.
    Cmd.LigaExpandido = bytes({0x1B, 0x57, 0x01});
    Cmd.DesligaExpandido = bytes({0x1B, 0x57, 0x00});
    Cmd.LigaAlturaDupla = bytes({0x1B, 0x64, 0x01});
    Cmd.DesligaAlturaDupla = bytes({0x1B, 0x64, 0x00});
    Cmd.LigaSublinhado = bytes({0x1B, 0x2D, 0x01});
    Cmd.DesligaSublinhado = bytes({0x1B, 0x2D, 0x00});
    Cmd.LigaItalico = bytes({0x1B, 0x34});
    Cmd.DesligaItalico = bytes({0x1B, 0x35});
    Cmd.LigaCondensado = bytes({0x1B, 0x0F});
    Cmd.DesligaCondensado = bytes({0x1B, 0x48});
    Cmd.AlinhadoEsquerda = bytes({0x1B, 0x61, 0x00});
    Cmd.AlinhadoCentro = bytes({0x1B, 0x61, 0x01});
    Cmd.AlinhadoDireita = bytes({0x1B, 0x61, 0x02});
    Cmd.CorteTotal = bytes({0x1B, 0x77});
    Cmd.CorteParcial = bytes({0x1B, 0x6D});
    // Three commands in one: ESC ! 0 clears the print mode, then come the same bytes as
    // DesligaCondensado and DesligaItalico. Normal font thus also ends condensed and italic.
    Cmd.FonteNormal = bytes({0x1B, 0x21, 0x00, 0x1B, 0x48, 0x1B, 0x35});
    Cmd.FonteA = bytes({0x1B, 0x48});
    Cmd.FonteB = bytes({0x1B, 0x0F});
    Cmd.Beep = bytes({0x1B, 0x28, 0x41, 0x04, 0x00, 0x01, 0x02, 0x01, 0x00});
    TagsNaoSuportadas = {"<msi>", "<code128c>", "<mp>"};
}

QByteArray TOrtaEscBematech::ComandoInicializa() {
    // The prefix precedes the base class's sequence, so the printer receives it before the reset
    // and everything else in the initialisation.
    return bytes({0x1D, 0xF9, 0x20, 0x00}) + TOrtaPosPrinterClass::ComandoInicializa();
}

QByteArray TOrtaEscBematech::ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) {
    using P = TOrtaPosPaginaCodigo;
    // Only these four pages have a number here; for the others, such as pc852 and pc1252,
    // paginaCodigoEscT decides the outcome.
    return paginaCodigoEscT(pagina, {{P::pc437, 3}, {P::pc850, 2}, {P::pc860, 4}, {P::pcUTF8, 8}});
}

QByteArray TOrtaEscBematech::ComandoGaveta(int numGaveta) {
    const TOrtaConfigGaveta& g = fpPosPrinter->ConfigGaveta;
    // The command has room for one time only, so the longer one is sent: 50 on and 200 off gives
    // 200. Drawer numbers below 2 all use the first drawer's command.
    const int t = qMax(g.TempoON, g.TempoOFF);
    return numGaveta >= 2 ? bytes({0x1B, 0x80, t}) : bytes({0x1B, 0x76, t});
}

QByteArray TOrtaEscBematech::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return codBarrasEscPos(tag, codigo, true);
}

QByteArray TOrtaEscBematech::ComandoQrCode(const QByteArray& dados) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    // The configured module width is doubled, so 4 is sent as 8. The data has no terminator; its
    // length goes in front instead.
    return bytes({0x1D, 0x6B, 0x51, q.ErrorLevel(), 2 * q.LarguraModulo(), 0x00, 0x01}) +
           intToLEBytes(dados.size()) + dados;
}

QByteArray TOrtaEscBematech::ComandoLogo() {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    // A zero KeyCode2 means the logo is addressed by the single legacy number; otherwise both
    // codes are read as a decimal number, with 1 as the fallback.
    const int n = l.KeyCode2 != 0 ? keyCodesNumero(l, 1) : keyCodeLegado();
    // Bit 0 doubles the width and bit 1 the height: factors 2 and 1 give 1, 2 and 2 give 3. A
    // factor above 2 has the same effect as 2.
    const int m = (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0);
    return bytes({0x1C, 0x70, n, m});
}

void TOrtaEscBematech::verificarLegado() {
    // Storing and erasing work only on legacy logo 1. Both methods check this first, so with any
    // other key codes they throw before a command is built.
    if (keyCodeLegado() != 1 || fpPosPrinter->ConfigLogo.KeyCode2 != 0)
        throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray TOrtaEscBematech::ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) {
    verificarLegado();
    return logoLegado(raster, largura, altura);
}

QByteArray TOrtaEscBematech::ComandoApagarLogo() {
    verificarLegado();
    // Erasing is done by storing a 1 by 1 image whose single byte is zero over the existing logo.
    return logoLegado(QByteArray(1, '\0'), 1, 1);
}

QByteArray TOrtaEscBematech::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                            int altura) {
    return imagemColunas(raster, largura, altura, true);
}

void TOrtaEscBematech::LerStatus(TOrtaPosPrinterStatus& s) {
    try {
        const QByteArray r = fpPosPrinter->TxRx(bytes({0x1D, 0xF8, 0x31}), 5);
        // Both r[0] and r[1] are read below, so a shorter reply must stop here. The exception is
        // caught in this same method and ends as stErroLeitura.
        if (r.size() < 2)
            throw EPosPrinterException(QStringLiteral("Leitura Status, retorno inválido"));
        // Two different bits report stImprimindo here, and two report stSemPapel in the next byte,
        // so one state can come from either bit.
        incluirBits(s, (unsigned char)r[0],
                    {{0x04, S::stImprimindo}, {0x08, S::stOffLine}, {0x10, S::stImprimindo}});
        // Entries carrying a third value of false differ in meaning from their neighbours, so that
        // value has to move together with its mask.
        incluirBits(s, (unsigned char)r[1],
                    {{0x02, S::stPoucoPapel},
                     {0x04, S::stSemPapel},
                     {0x10, S::stGavetaAberta, false},
                     {0x20, S::stSemPapel},
                     {0x40, S::stErro},
                     {0x80, S::stTampaAberta, false}});
    } catch (...) {
        s.incluir(S::stErroLeitura);
    }
}

QString TOrtaEscBematech::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Modelo"), lerTexto(bytes({0x1D, 0xF9, 0x27, 0x00}), 10, false));
    AddInfo(QStringLiteral("Serial"), lerTexto(bytes({0x1D, 0xF9, 0x27, 0x01}), 0, false));
    AddInfo(QStringLiteral("Firmware"), lerTexto(bytes({0x1D, 0xF9, 0x27, 0x03}), 3, false));
    try {
        const QByteArray r = fpPosPrinter->TxRx(bytes({0x1D, 0xF8, 0x31}), 5);
        // The bit is negated: a third byte of 0x00 reports a cutter and 0x04 reports none. With a
        // short or failed reply the entry is left out and the values already collected are kept.
        if (r.size() > 2)
            AddInfo(QStringLiteral("Guilhotina"), !((unsigned char)r[2] & 0x04));
    } catch (...) {
    }
    return Info.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- Elgin (Vox)

TOrtaEscElgin::TOrtaEscElgin(TOrtaPosImpressora* owner) : TOrtaEscBematech(owner) {
    // The Bematech constructor has already filled Cmd and the unsupported tags. Barcodes, logos
    // and LerInfo are inherited too, so a change to those in Bematech also reaches this model.
    ModeloStr = QStringLiteral("EscElgin");
}

QByteArray TOrtaEscElgin::ComandoQrCode(const QByteArray& dados) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    // A setup command carrying module width and type comes first, then the symbol. Level 1 with
    // data "X" sends "MA,X" followed by a zero byte, which ends the field in place of a length.
    return bytes({0x1D, 0x6F, 0x00, q.LarguraModulo(), 0x00, q.Tipo()}) + bytes({0x1D, 0x6B, 0x0B}) +
           letraErro(q.ErrorLevel()) + QByteArray("A,") + dados + '\0';
}

QByteArray TOrtaEscElgin::ComandoGaveta(int) {
    const TOrtaConfigGaveta& g = fpPosPrinter->ConfigGaveta;
    // The drawer number is ignored, so every drawer request produces the same command with the
    // longer of the two times.
    return bytes({0x1B, 0x76, 0x6E, qMax(g.TempoON, g.TempoOFF)});
}

void TOrtaEscElgin::LerStatus(TOrtaPosPrinterStatus& s) {
    try {
        const int b = lerByte(bytes({0x05}));
        // A negative value means no byte was obtained. The flags are then left as they were,
        // unlike an exception, which adds stErroLeitura.
        if (b < 0)
            return;
        incluirBits(s, b,
                    {{0x01, S::stOffLine, false},
                     {0x02, S::stSemPapel},
                     {0x04, S::stGavetaAberta},
                     {0x08, S::stTampaAberta, false},
                     {0x10, S::stPoucoPapel}});
    } catch (...) {
        s.incluir(S::stErroLeitura);
    }
}

// ---------------------------------------------------------------- Daruma

TOrtaEscDaruma::TOrtaEscDaruma(TOrtaPosImpressora* owner) : TOrtaPosPrinterClass(owner) {
    ModeloStr = QStringLiteral("EscDaruma");
    // Starting value, equal to the one Configurar picks for models up to 20000; it holds until
    // Configurar has identified the printer.
    RazaoColunaFonte.Condensada = 0.8421;
    Cmd.Zera = bytes({0x1B, 0x40});
    Cmd.EspacoEntreLinhasPadrao = bytes({0x1B, 0x32});
    Cmd.EspacoEntreLinhas = bytes({0x1B, 0x33});
    Cmd.FonteNormal = bytes({0x1B, 0x21, 0x00, 0x12});
    Cmd.FonteA = bytes({0x14});
    Cmd.FonteB = bytes({0x1B, 0x0F});
    Cmd.LigaNegrito = bytes({0x1B, 0x45});
    Cmd.DesligaNegrito = bytes({0x1B, 0x46});
    Cmd.LigaExpandido = bytes({0x1B, 0x57, 0x01});
    Cmd.DesligaExpandido = bytes({0x1B, 0x57, 0x00});
    // The same bytes ESC w are Bematech's full cut, and ESC m below is its partial cut, so these
    // sequences must not be shared between the two families.
    Cmd.LigaAlturaDupla = bytes({0x1B, 0x77, 0x01});
    Cmd.DesligaAlturaDupla = bytes({0x1B, 0x77, 0x00});
    Cmd.LigaSublinhado = bytes({0x1B, 0x2D, 0x01});
    Cmd.DesligaSublinhado = bytes({0x1B, 0x2D, 0x00});
    Cmd.LigaItalico = bytes({0x1B, 0x34, 0x01});
    Cmd.DesligaItalico = bytes({0x1B, 0x34, 0x00});
    Cmd.LigaCondensado = bytes({0x1B, 0x0F});
    Cmd.DesligaCondensado = bytes({0x12});
    Cmd.AlinhadoEsquerda = bytes({0x1B, 0x6A, 0x00});
    Cmd.AlinhadoCentro = bytes({0x1B, 0x6A, 0x01});
    Cmd.AlinhadoDireita = bytes({0x1B, 0x6A, 0x02});
    // Full and partial cut are the same sequence, so both tags give the same cut on this model.
    Cmd.CorteTotal = bytes({0x1B, 0x6D});
    Cmd.CorteParcial = bytes({0x1B, 0x6D});
    Cmd.Beep = bytes({0x07});
    TagsNaoSuportadas = {"<code128c>", "<mp>"};
}

QByteArray TOrtaEscDaruma::ComandoConfiguracao(char flag) {
    // The field is 40 characters long with the flag at index 30 (30 + 1 + 9). Changing either
    // filler length would move the flag to another position.
    return bytes({0x1B, 0xC6}) + QByteArray(30, 'X') + flag + QByteArray(9, 'X');
}

QByteArray TOrtaEscDaruma::ComandoInicializa() {
    const QByteArray base = TOrtaPosPrinterClass::ComandoInicializa();
    // Until Configurar has succeeded, each initialisation carries the '1' setting. Afterwards it
    // is omitted; otherwise a later initialisation would undo the '0' chosen for models above
    // 20000.
    return Configurado ? base : ComandoConfiguracao('1') + base;
}

void TOrtaEscDaruma::Configurar() {
    // Cleared first, so an early return or an exception further down leaves ComandoInicializa
    // sending its default setting.
    Configurado = false;
    device::TOrtaDevice& d = fpPosPrinter->Device();
    // The steps below depend on the printer's answers, so for other kinds of port the method ends
    // here without querying.
    if (!d.IsSerialPort() && !d.IsTCPPort() && !d.IsDLLPort())
        return;
    // Must run before the InfoValor calls, because it fills the Info list they look in.
    LerInfo();
    bool ok = false;
    const int colunas = InfoValor(QStringLiteral("Colunas")).toInt(&ok);
    if (ok)
        fpPosPrinter->ColunasFonteNormal = colunas;
    // An empty or non-numeric model becomes 0 and therefore takes the branch for models up to
    // 20000.
    const int modelo = InfoValor(QStringLiteral("Modelo")).toInt();
    char flag;
    if (modelo <= 20000) {
        RazaoColunaFonte.Condensada = 0.8421;
        flag = '1';
    } else {
        RazaoColunaFonte.Condensada = 0.75;
        flag = '0';
    }
    d.EnviaString(ComandoConfiguracao(flag));
    // Set only after the setting was sent, so an exception from EnviaString leaves the printer
    // marked as not configured.
    Configurado = true;
}

QByteArray TOrtaEscDaruma::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    static const QHash<QByteArray, int> tipos = {
        {"<ean13>", 1},    {"<ean8>", 2},     {"<std>", 3},      {"<inter>", 4},  {"<code128>", 5},
        {"<code128a>", 5}, {"<code128b>", 5}, {"<code128c>", 5}, {"<code39>", 6}, {"<code93>", 7},
        {"<upca>", 8},     {"<codabar>", 9},  {"<msi>", 10},     {"<code11>", 11}};
    // Zero marks an unknown tag, for which the code is returned unchanged, without a barcode
    // command. The Code 128 variants all share type 5.
    const int k = tipos.value(tag, 0);
    if (k == 0)
        return codigo;
    if (codigo.size() > OrtaCodBarrasMaximo)
        OrtaRecusarCodigoLongo(QStringLiteral("Código de barras ") + QString::fromLatin1(tag), codigo.size(),
                               OrtaCodBarrasMaximo);
    const TOrtaConfigBarras& cb = fpPosPrinter->ConfigBarras;
    // Zero selects the default, which is also the lower limit; other values are clamped. Width 1
    // becomes 2 and 9 becomes 5, while height 300 becomes 200.
    const int w = cb.LarguraLinha == 0 ? 2 : qBound(2, cb.LarguraLinha, 5);
    const int h = cb.Altura == 0 ? 50 : qBound(50, cb.Altura, 200);
    return bytes({0x1B, 0x62, k, w, h, cb.MostrarCodigo ? 1 : 0}) + codigo + '\0';
}

QByteArray TOrtaEscDaruma::ComandoQrCode(const QByteArray& dados) {
    // Not const because a payload above 256 bytes can raise the module width in the owner's
    // configuration. The new width stays in effect for later QR codes, whereas the raised error
    // level is local to this call.
    TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    int nivel = q.ErrorLevel();
    if (dados.size() > 256) {
        if (q.LarguraModulo() < 4)
            q.setLarguraModulo(4);
        if (nivel == 0)
            nivel = 1;
    }
    // Width 0 means the default of 5, and other values are clamped to 3..7. After the adjustment
    // for large payloads the width is normally at least 4.
    const int w = q.LarguraModulo() == 0 ? 5 : qBound(3, q.LarguraModulo(), 7);
    // Level 0 is sent as a zero byte and not as 'L'; the other levels use their letter.
    const char e = nivel == 0 ? '\0' : letraErro(nivel);
    // The length also counts the width and level bytes that follow it, so 10 bytes of data are
    // announced as 12.
    return bytes({0x1B, 0x81}) + intToLEBytes(dados.size() + 2) + char(w) + e + dados;
}

QByteArray TOrtaEscDaruma::ComandoGaveta(int) {
    return bytes({0x1B, 0x70});
}
QByteArray TOrtaEscDaruma::ComandoLogo() {
    // Fixed sequence: the key codes and scale factors in ConfigLogo have no effect on this model.
    return bytes({0x16, 0x08, 0x16, 0x09});
}

void TOrtaEscDaruma::LerStatus(TOrtaPosPrinterStatus& s) {
    try {
        int b = lerByte(bytes({0x05}));
        if (b >= 0)
            incluirBits(s, b,
                        {{0x01, S::stImprimindo},
                         {0x08, S::stErro},
                         {0x10, S::stOffLine, false},
                         {0x20, S::stSemPapel},
                         {0x80, S::stTampaAberta}});
        // The second query runs even if the first gave no byte, and adds its flags to the same
        // set. An exception in the first one skips it.
        b = lerByte(bytes({0x1D, 0x05}));
        if (b >= 0)
            incluirBits(s, b,
                        {{0x01, S::stPoucoPapel},
                         {0x02, S::stSemPapel},
                         {0x08, S::stOffLine},
                         {0x10, S::stTampaAberta, false},
                         {0x40, S::stErro},
                         {0x80, S::stGavetaAberta}});
    } catch (...) {
        s.incluir(S::stErroLeitura);
    }
}

QString TOrtaEscDaruma::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
    AddInfo(QStringLiteral("Firmware"), lerTexto(bytes({0x1B, 0xC7}), 0x0D, true));
    AddInfo(QStringLiteral("Modelo"), lerTexto(bytes({0x1B, 0xC3}), 0x0D, true));
    // One reply string carries several settings by position: the ninth character is the cutter,
    // the twelfth the columns and the fortieth the code page. Each is read only if the string is
    // long enough.
    const QString r = lerTexto(bytes({0x1B, 0xE5}), 0x0D, true);
    if (r.size() >= 9)
        AddInfo(QStringLiteral("Guilhotina"), r.mid(8, 1));
    // A reply shorter than 12 characters gives a null QChar, which matches neither digit and so
    // reports 48 columns. Configurar then applies that number to the owner.
    const QChar c12 = r.size() >= 12 ? r[11] : QChar();
    AddInfo(QStringLiteral("Colunas"), c12 == QLatin1Char('1')   ? QStringLiteral("52")
                                       : c12 == QLatin1Char('2') ? QStringLiteral("34")
                                                                 : QStringLiteral("48"));
    if (r.size() >= 40)
        AddInfo(QStringLiteral("CodPage"), r.mid(39, 1));
    return Info.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- Diebold

TOrtaEscDiebold::TOrtaEscDiebold(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscDiebold");
    // In ESC/POS, ESC ! 0 clears the whole print mode, so ending expanded text also ends bold,
    // underline or double height.
    Cmd.DesligaExpandido = bytes({0x1B, 0x21, 0x00});
    Cmd.LigaItalico = bytes({0x1B, 0x34});
    Cmd.DesligaItalico = bytes({0x1B, 0x35});
    // This assignment replaces the list left by the Epson constructor and does not extend it.
    TagsNaoSuportadas = {"<msi>", "<code128c>"};
}

QByteArray TOrtaEscDiebold::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return codBarrasEscPos(tag, codigo, true);
}

QByteArray TOrtaEscDiebold::ComandoQrCode(const QByteArray& dados) {
    // Only two values exist here, so centred and right-aligned text both send '1'.
    const char alin = fpPosPrinter->Alinhamento == TOrtaPosTipoAlinhamento::alEsquerda ? '0' : '1';
    return qrCodeEscPos(funcaoQrCode(0x42, QByteArray(1, alin), 0x1B), dados, 0x1B);
}

QByteArray TOrtaEscDiebold::ComandoLogo() {
    // The logo number is limited to 9: the digits 1 and 2 make 12 and are sent as 9. Key codes
    // that are not a number select 0.
    return bytes({0x1D, 0x30, 0x39, qMin(keyCodesNumero(fpPosPrinter->ConfigLogo, 0), 9)});
}

QString TOrtaEscDiebold::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Fabricante"), QStringLiteral("Diebold"));
    return Info.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- Custom

TOrtaEscCustomPos::TOrtaEscCustomPos(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscCustomPos");
    Cmd.CorteTotal = bytes({0x1B, 0x69});
    Cmd.CorteParcial = bytes({0x1B, 0x6D});
    // The Epson constructor runs first and may have set these sequences, so unwanted ones have to
    // be emptied explicitly. Italic and condensed remain available through ComandoFonte, which
    // does not take them from here.
    Cmd.Beep.clear();
    Cmd.ImprimePagina.clear();
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.LigaItalico.clear();
    Cmd.DesligaItalico.clear();
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
    TagsNaoSuportadas = QList<QByteArray>{"<msi>", "</beep>"} + tagsModoPagina;
}

QByteArray TOrtaEscCustomPos::ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) {
    using F = TOrtaPosTipoFonte;
    // These six styles are built by modoImpressao; the remaining font types keep the Epson
    // sequences.
    if (tipo != F::ftCondensado && tipo != F::ftExpandido && tipo != F::ftNegrito &&
        tipo != F::ftSublinhado && tipo != F::ftItalico && tipo != F::ftAlturaDupla)
        return TOrtaEscPosEpson::ComandoFonte(tipo, ligar);
    return modoImpressao(tipo, ligar, true);
}

QByteArray TOrtaEscCustomPos::ComandoQrCode(const QByteArray& dados) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    // The order matters: type, module width and error level are set first, then 0x50 stores the
    // data and 0x51 prints what was stored. Type 2 is sent as 0 and any other as 1, and the width
    // is at least 2.
    return funcaoQrCode(0x41, bytes({q.Tipo() == 2 ? 0 : 1})) +
           funcaoQrCode(0x42, bytes({qMax(2, q.LarguraModulo())})) +
           funcaoQrCode(0x45, bytes({q.ErrorLevel()})) + funcaoQrCode(0x50, '1' + dados) +
           funcaoQrCode(0x51, "1");
}

QByteArray TOrtaEscCustomPos::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                             int altura) {
    return imagemColunas(raster, largura, altura, true);
}

QByteArray TOrtaEscCustomPos::ComandoGravarLogoRasterStr(const QByteArray&, int, int) {
    // Throws so that the Epson command inherited otherwise is never sent to this printer;
    // ComandoApagarLogo does the same.
    throw EPosPrinterException(
        QStringLiteral("Comando GravarLogoRasterStr ainda não suportado na CustomPos"));
}

QByteArray TOrtaEscCustomPos::ComandoApagarLogo() {
    throw EPosPrinterException(QStringLiteral("Comando ApagarLogo ainda não suportado na CustomPos"));
}

void TOrtaEscCustomPos::VerificarKeyCodes() {
    exigirKeyCodesLegado(QStringLiteral("Custom"));
}

QString TOrtaEscCustomPos::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Fabricante"), QStringLiteral("CUSTOM"));
    AddInfo(QStringLiteral("Firmware"), lerTexto(bytes({0x1D, 0x49, 0x03}), 4, false));
    QString modelo;
    // Holds the latest raw reply, so a model that matches no known code can still be reported.
    QByteArray ultima;
    try {
        QByteArray r = fpPosPrinter->TxRx(bytes({0x1D, 0x49, 0x01}), 1);
        ultima = r;
        // The cast keeps the byte in 0..255. As a signed char, 0x8E would never match the test
        // below and 0xFF would equal the -1 used for an empty reply.
        const int b = r.isEmpty() ? -1 : (unsigned char)r[0];
        // The first byte only selects the family, and a second query tells the models apart: 0x8E
        // followed by 02 0A gives "K3".
        if (b == 0x8E || b == 0xFF) {
            r = fpPosPrinter->TxRx(bytes({0x1D, 0x49, 0xFF}), 2);
            ultima = r;
            if (r == bytes({0x02, 0x0A}))
                modelo = QStringLiteral("K3");
            else if (r == bytes({0x02, 0x29}))
                modelo = QStringLiteral("Q3X");
            else if (r == bytes({0x02, 0x4F}))
                modelo = QStringLiteral("Q3X ETH");
        } else if (b == '_' || b == 'e') {
            r = fpPosPrinter->TxRx(bytes({0x1D, 0x49, 0x05}), 1);
            ultima = r;
            if (r == bytes({0xBC}))
                modelo = QStringLiteral("KUBE II");
            else if (r == bytes({0xA6}))
                modelo = QStringLiteral("KUBE II ETH");
        }
    } catch (...) {
    }
    // Reached for unknown codes and also when the second query throws, in which case the first
    // reply is shown. With no reply at all the model stays empty.
    if (modelo.isEmpty() && !ultima.isEmpty())
        modelo = QString::fromLatin1(TOrtaPosImpressora::TraduzirControles(ultima));
    AddInfo(QStringLiteral("Modelo"), modelo);
    try {
        const QByteArray r = fpPosPrinter->TxRx(bytes({0x1D, 0x49, 0x02}), 1);
        // Here a set bit means a cutter is present: 0x03 reports true and 0x01 false, the opposite
        // sense of the Bematech test.
        if (!r.isEmpty())
            AddInfo(QStringLiteral("Guilhotina"), bool((unsigned char)r[0] & 0x02));
    } catch (...) {
    }
    return Info.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- Star

TOrtaEscPosStar::TOrtaEscPosStar(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscPosStar");
    Cmd.Beep = bytes({0x1B, 0x1D, 0x07, 0x01, 0x02, 0x05});
}

QByteArray TOrtaEscPosStar::ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) {
    // In ESC/POS, FS . ends Kanji mode. It precedes the page selection so that upper bytes are
    // read as single characters of that page.
    return bytes({0x1C, 0x2E}) + TOrtaEscPosEpson::ComandoPaginaCodigo(pagina);
}

QByteArray TOrtaEscPosStar::ComandoGaveta(int) {
    const TOrtaConfigGaveta& g = fpPosPrinter->ConfigGaveta;
    // The off time is scaled by integer division: 200 becomes 6, and anything under 31 becomes 0.
    // SinalInvertido takes the place of a drawer number, which is ignored.
    return bytes({0x10, 0x14, 0x01, g.SinalInvertido ? 1 : 0, g.TempoOFF / 31});
}

QByteArray TOrtaEscPosStar::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                           int altura) {
    return imagemColunas(raster, largura, altura, false);
}

void TOrtaEscPosStar::LerStatus(TOrtaPosPrinterStatus& s) {
    try {
        // Activation is inside the try block, so an exception while opening the connection is also
        // reported as stErroLeitura.
        fpPosPrinter->Ativar();
        int b = lerByte(bytes({0x1D, 0x72, 0x01}));
        if (b >= 0)
            incluirBits(s, b, {{0x03, S::stPoucoPapel}, {0x0C, S::stSemPapel}});
        b = lerByte(bytes({0x1D, 0x72, 0x02}));
        if (b >= 0)
            incluirBits(s, b, {{0x01, S::stGavetaAberta}});
    } catch (...) {
        s.incluir(S::stErroLeitura);
    }
}

// ---------------------------------------------------------------- ZJiang

TOrtaEscZJiang::TOrtaEscZJiang(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscZJiang");
    Cmd.CorteTotal = bytes({0x1D, 0x56, 0x01});
    Cmd.Beep = bytes({0x1B, 0x42, 0x01, 0x03});
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.ImprimePagina.clear();
    // Italic tags are rejected here along with the page mode tags, whose sequences were emptied
    // above.
    TagsNaoSuportadas = QList<QByteArray>{"<msi>", "<i>", "</i>"} + tagsModoPagina;
}

QByteArray TOrtaEscZJiang::ComandoQrCode(const QByteArray& dados) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    // Error level and width are single bytes ahead of the length; a width of 12 is reduced to 8.
    // The cast makes the width a raw byte and not printed digits.
    return bytes({0x1B, 0x5A, 0x00}) + letraErro(q.ErrorLevel()) + char(qMin(q.LarguraModulo(), 8)) +
           intToLEBytes(dados.size()) + dados;
}

void TOrtaEscZJiang::VerificarKeyCodes() {
    exigirKeyCodesLegado(ModeloStr);
}

// ---------------------------------------------------------------- GPrinter

TOrtaEscGPrinter::TOrtaEscGPrinter(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscGPrinter");
    Cmd.Beep = bytes({0x1B, 0x42, 0x01, 0x03});
}

// ---------------------------------------------------------------- Datecs

TOrtaEscDatecs::TOrtaEscDatecs(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscDatecs");
    Cmd.Beep = bytes({0x07});
}

QByteArray TOrtaEscDatecs::ComandoQrCode(const QByteArray& dados) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    // Width is limited to 14, and the error level is sent counting from 1, so levels 0..3 go out
    // as 1..4.
    return bytes({0x1D, 0x53, 0x00, 0x1D, 0x51, 0x06, qMin(q.LarguraModulo(), 14), q.ErrorLevel() + 1}) +
           intToLEBytes(dados.size()) + dados;
}

void TOrtaEscDatecs::VerificarKeyCodes() {
    exigirKeyCodesLegado(ModeloStr);
}

QString TOrtaEscDatecs::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Fabricante"), QStringLiteral("Datecs"));
    // One reply holds both values: the first 22 characters are the model and the next 3 the
    // firmware. A shorter reply simply leaves the missing part empty.
    const QString r = lerTexto(bytes({0x1B, 0x5A}), 0, false);
    AddInfo(QStringLiteral("Firmware"), r.mid(22, 3).trimmed());
    AddInfo(QStringLiteral("Modelo"), r.left(22).trimmed());
    AddInfo(QStringLiteral("Serial"), lerTexto(bytes({0x1B, 0x4E}), 0, false).trimmed());
    // Fixed value; the printer is not asked about a cutter.
    AddInfo(QStringLiteral("Guilhotina"), QStringLiteral("0"));
    return Info.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- Sunmi

TOrtaEscSunmi::TOrtaEscSunmi(TOrtaPosImpressora* owner) : TOrtaEscPosEpson(owner) {
    ModeloStr = QStringLiteral("EscSunmi");
    Cmd.FonteA = bytes({0x1B, 0x4D, 0x00});
    // The reset includes the FonteA sequence, so font A is selected again whenever the printer is
    // reset.
    Cmd.Zera = bytes({0x1B, 0x40, 0x1B, 0x4D, 0x00});
    Cmd.Beep = bytes({0x1B, 0x1D, 0x07, 0x31, 0x02, 0x05});
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
    TagsNaoSuportadas = {"<msi>",      "<i>",        "</i>",          "</logo>",
                         "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>"};
}

QByteArray TOrtaEscSunmi::ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) {
    using F = TOrtaPosTipoFonte;
    // Only the normal and inverted types use the Epson sequences. Condensed goes through
    // modoImpressao, so its emptied Cmd entries are not needed.
    if (tipo == F::ftNormal || tipo == F::ftInvertido)
        return TOrtaEscPosEpson::ComandoFonte(tipo, ligar);
    return modoImpressao(tipo, ligar, true, true);
}

QByteArray TOrtaEscSunmi::ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) {
    return bytes({0x1C, 0x2E}) + TOrtaEscPosEpson::ComandoPaginaCodigo(pagina);
}

QByteArray TOrtaEscSunmi::ComandoQrCode(const QByteArray& dados) {
    return qrCodeEscPos(funcaoQrCode(0x41, bytes({0x00, 0x00})), dados);
}

QByteArray TOrtaEscSunmi::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) {
    return imagemColunas(raster, largura, altura, false);
}

QString TOrtaEscSunmi::LerInfo() {
    Info.clear();
    const QString fw = lerTexto(bytes({0x1D, 0x49, 0x41}), 0, true);
    // The firmware query doubles as a test for a responding printer. Without an answer the other
    // three queries are skipped and an empty text is returned.
    if (fw.isEmpty())
        return {};
    AddInfo(QStringLiteral("Firmware"), fw);
    const QString fab = lerTexto(bytes({0x1D, 0x49, 0x42}), 0, true);
    const QString mod = lerTexto(bytes({0x1D, 0x49, 0x43}), 0, true);
    AddInfo(QStringLiteral("Fabricante"), fab);
    AddInfo(QStringLiteral("Modelo"), mod);
    AddInfo(QStringLiteral("Serial"), lerTexto(bytes({0x1D, 0x49, 0x44}), 0, true));
    // The cutter is deduced from the names, ignoring case: maker "SUNMI" with a model containing
    // "NT" reports true, while model "V2" reports false.
    AddInfo(QStringLiteral("Guilhotina"),
            fab.toLower().contains(QLatin1String("sunmi")) && mod.toLower().contains(QLatin1String("nt")));
    return Info.join(QLatin1Char('\n'));
}

} // namespace ortaga::pos

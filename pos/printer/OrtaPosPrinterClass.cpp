#include "OrtaPosPrinterClass.h"

#include <QFile>
#include <QFileInfo>

namespace ortaga::pos {

// ---------------------------------------------------------------- plain-text base

TOrtaPosPrinterClass::TOrtaPosPrinterClass(TOrtaPosImpressora* owner) : fpPosPrinter(owner) {}
TOrtaPosPrinterClass::~TOrtaPosPrinterClass() = default;

QByteArray TOrtaPosPrinterClass::ComandoCodBarras(const QByteArray&, const QByteArray& codigo) {
    return codigo;
}
QByteArray TOrtaPosPrinterClass::ComandoQrCode(const QByteArray& dados) {
    return dados;
}

QByteArray TOrtaPosPrinterClass::ComandoEspacoEntreLinhas(std::uint8_t espaco) {
    if (espaco == 0)
        return Cmd.EspacoEntreLinhasPadrao;
    if (Cmd.EspacoEntreLinhas.isEmpty())
        return {};
    return Cmd.EspacoEntreLinhas + char(espaco);
}

QByteArray TOrtaPosPrinterClass::ComandoPaginaCodigo(TOrtaPosPaginaCodigo) {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoGaveta(int) {
    return {};
}

QByteArray TOrtaPosPrinterClass::ComandoInicializa() {
    return ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas) +
           ComandoPaginaCodigo(fpPosPrinter->PaginaDeCodigo);
}

QByteArray TOrtaPosPrinterClass::ComandoPuloLinhas(int linhas) {
    QByteArray r;
    for (int i = 0; i < linhas; ++i)
        r += ' ' + Cmd.PuloDeLinha;
    return r;
}

QByteArray TOrtaPosPrinterClass::ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) {
    using F = TOrtaPosTipoFonte;
    switch (tipo) {
    case F::ftCondensado:
        return ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case F::ftExpandido:
        return ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case F::ftNegrito:
        return ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case F::ftSublinhado:
        return ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case F::ftInvertido:
        return ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case F::ftItalico:
        return ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    case F::ftFonteB:
        return ligar ? Cmd.FonteB : Cmd.FonteA;
    case F::ftAlturaDupla:
        return ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    case F::ftNormal:
        break;
    }
    return {};
}

QByteArray TOrtaPosPrinterClass::ComandoConfiguraModoPagina() {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoPosicionaModoPagina(int, int) {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoCarregaCheque(bool, int) {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoEjetarCheque() {
    return {};
}
QString TOrtaPosPrinterClass::LerInfo() {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoLerCMC7(int) {
    return {};
}
QString TOrtaPosPrinterClass::LeituraCheque() {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray&, int, int) {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoLogo() {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoGravarLogoRasterStr(const QByteArray&, int, int) {
    return {};
}
QByteArray TOrtaPosPrinterClass::ComandoApagarLogo() {
    return {};
}

TOrtaRaster TOrtaPosPrinterClass::carregarArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    return OrtaBmpParaRaster(f.readAll(), false);
}

QByteArray TOrtaPosPrinterClass::ComandoImprimirImagemArquivo(const QString& arquivo) {
    const TOrtaRaster r = carregarArquivo(arquivo);
    return ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TOrtaPosPrinterClass::ComandoGravarLogoArquivo(const QString& arquivo) {
    const TOrtaRaster r = carregarArquivo(arquivo);
    return ComandoGravarLogoRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TOrtaPosPrinterClass::ComandoImprimirImagemStream(const QByteArray& bmp) {
    const TOrtaRaster r = OrtaBmpParaRaster(bmp, true);
    return ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
}

QByteArray TOrtaPosPrinterClass::ComandoGravarLogoStream(const QByteArray& bmp) {
    const TOrtaRaster r = OrtaBmpParaRaster(bmp, true);
    return ComandoGravarLogoRasterStr(r.dados, r.largura, r.altura);
}

void TOrtaPosPrinterClass::AddInfo(const QString& nome, const QString& valor) {
    QString v = valor.trimmed();
    if (v.startsWith(QLatin1Char(':')) || v.startsWith(QLatin1Char('_')))
        v.remove(0, 1);
    if (!v.isEmpty())
        Info << nome + QLatin1Char('=') + v;
}

void TOrtaPosPrinterClass::AddInfo(const QString& nome, bool valor) {
    Info << nome + QLatin1Char('=') + (valor ? QLatin1Char('1') : QLatin1Char('0'));
}

QString TOrtaPosPrinterClass::InfoValor(const QString& nome) const {
    for (const QString& l : Info)
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return {};
}

QByteArray
TOrtaPosPrinterClass::paginaCodigoEscT(TOrtaPosPaginaCodigo pagina,
                                       std::initializer_list<std::pair<TOrtaPosPaginaCodigo, int>> numeros) {
    for (const auto& [p, n] : numeros)
        if (p == pagina)
            return bytes({0x1B, 0x74, n});
    return {};
}

void TOrtaPosPrinterClass::incluirBits(TOrtaPosPrinterStatus& s, int b,
                                       std::initializer_list<TBitStatus> bits) {
    for (const TBitStatus& x : bits)
        if (bool(b & x.mascara) == x.ligado)
            s.incluir(x.status);
}

int TOrtaPosPrinterClass::lerByte(const QByteArray& cmd) {
    const QByteArray r = fpPosPrinter->TxRx(cmd, 1);
    return r.isEmpty() ? -1 : (unsigned char)r[0];
}

QString TOrtaPosPrinterClass::lerTexto(const QByteArray& cmd, int n, bool terminador) {
    try {
        return QString::fromLatin1(fpPosPrinter->TxRx(cmd, n, 0, terminador));
    } catch (...) {
        return {};
    }
}

std::uint8_t TOrtaPosPrinterClass::keyCodeLegado() const {
    const std::uint8_t kc = fpPosPrinter->ConfigLogo.KeyCode1;
    return (kc >= '0' && kc <= '9') ? std::uint8_t(kc - '0') : kc;
}

QByteArray TOrtaPosPrinterClass::codBarrasEscPos(const QByteArray& tag, const QByteArray& codigo,
                                                 bool semSubtipos) {
    static const QHash<QByteArray, int> sistemas = {
        {"<upca>", 0x41},    {"<upce>", 0x42},     {"<ean13>", 0x43},    {"<ean8>", 0x44},
        {"<code39>", 0x45},  {"<inter>", 0x46},    {"<codabar>", 0x47},  {"<code93>", 0x48},
        {"<code128>", 0x49}, {"<code128b>", 0x49}, {"<code128a>", 0x49}, {"<code128c>", 0x49},
        {"<msi>", 0x52}};
    QByteArray t = tag;
    if (semSubtipos && (t == "<code128a>" || t == "<code128b>" || t == "<code128c>"))
        t = "<code128>";
    const int m = sistemas.value(t, 0);
    if (m == 0)
        return codigo;
    QByteArray dados = codigo;
    if (m == 0x49) {
        QByteArray seletor = "{B";
        if (t == "<code128a>")
            seletor = "{A";
        else if (t == "<code128c>") {
            seletor = "{C";
            QByteArray dig;
            for (char c : codigo)
                if (c >= '0' && c <= '9')
                    dig += c;
            if (dig.size() % 2)
                dig.prepend('0');
            dados.clear();
            for (int i = 0; i < dig.size(); i += 2)
                dados += char((dig[i] - '0') * 10 + (dig[i + 1] - '0'));
        }
        if (!dados.startsWith('{'))
            dados.prepend(seletor);
    }
    const TOrtaConfigBarras& cb = fpPosPrinter->ConfigBarras;
    const int w = cb.LarguraLinha == 0 ? 2 : qBound(1, cb.LarguraLinha, 4);
    const int h = cb.Altura == 0 ? 50 : qBound(1, cb.Altura, 255);
    const int p = cb.MostrarCodigo ? 2 : 0;
    if (semSubtipos && m == 0x49) {
        // No Code128 subsets: the selector goes away and the length counts the code alone.
        const qsizetype i = dados.indexOf('{');
        if (i >= 0)
            dados.remove(i, 2);
    }
    if (dados.size() > OrtaCodBarrasMaximo) {
        // Subset C packs two digits a byte after its two-byte selector; others carry what was added to them.
        const qsizetype maximo = t == "<code128c>" ? (OrtaCodBarrasMaximo - 2) * 2
                                                   : OrtaCodBarrasMaximo - (dados.size() - codigo.size());
        OrtaRecusarCodigoLongo(QStringLiteral("Código de barras ") + QString::fromLatin1(tag), codigo.size(),
                               maximo);
    }
    return bytes({0x1D, 0x77, w, 0x1D, 0x68, h, 0x1D, 0x48, p, 0x1D, 0x6B, m, int(dados.size())}) + dados;
}

QByteArray TOrtaPosPrinterClass::imagemColunas(const QByteArray& raster, int largura, int altura,
                                               bool puloLinha) {
    TOrtaRaster r{raster, largura, altura};
    QByteArray out = ComandoEspacoEntreLinhas(16);
    for (const QByteArray& faixa : OrtaRasterEmFaixas24(r)) {
        out += bytes({0x1B, 0x2A, 0x21}) + intToLEBytes(largura) + faixa;
        if (puloLinha)
            out += Cmd.PuloDeLinha;
    }
    out += ComandoEspacoEntreLinhas(fpPosPrinter->EspacoEntreLinhas);
    return out;
}

QByteArray TOrtaPosPrinterClass::logoLegado(const QByteArray& raster, int largura, int altura) {
    const int bytesCol = (altura + 7) / 8;
    QByteArray dados = OrtaRasterEmColunas(TOrtaRaster{raster, largura, altura});
    const int total = largura * bytesCol * 8;
    if (dados.size() < total)
        dados += QByteArray(total - dados.size(), '\0');
    return bytes({0x1C, 0x71, 0x01}) + intToLEBytes(largura) + intToLEBytes(bytesCol) + dados;
}

// ---------------------------------------------------------------- ESC/POS

TOrtaEscPosEpson::TOrtaEscPosEpson(TOrtaPosImpressora* owner) : TOrtaPosPrinterClass(owner) {
    ModeloStr = QStringLiteral("EscPosEpson");
    Cmd.Zera = bytes({0x1B, 0x40});
    Cmd.EspacoEntreLinhasPadrao = bytes({0x1B, 0x32});
    Cmd.EspacoEntreLinhas = bytes({0x1B, 0x33});
    Cmd.FonteNormal = bytes({0x1B, 0x21, 0x00});
    Cmd.FonteA = bytes({0x1B, 0x4D, 0x00});
    Cmd.FonteB = bytes({0x1B, 0x4D, 0x01});
    Cmd.LigaNegrito = bytes({0x1B, 0x45, 0x01});
    Cmd.DesligaNegrito = bytes({0x1B, 0x45, 0x00});
    Cmd.LigaExpandido = bytes({0x1D, 0x21, 0x10});
    Cmd.DesligaExpandido = bytes({0x1D, 0x21, 0x00});
    Cmd.LigaAlturaDupla = bytes({0x1D, 0x21, 0x01});
    Cmd.DesligaAlturaDupla = bytes({0x1D, 0x21, 0x00});
    Cmd.LigaSublinhado = bytes({0x1B, 0x2D, 0x01});
    Cmd.DesligaSublinhado = bytes({0x1B, 0x2D, 0x00});
    Cmd.LigaInvertido = bytes({0x1D, 0x42, 0x01});
    Cmd.DesligaInvertido = bytes({0x1D, 0x42, 0x00});
    Cmd.LigaCondensado = bytes({0x0F});
    Cmd.DesligaCondensado = bytes({0x12});
    Cmd.AlinhadoEsquerda = bytes({0x1B, 0x61, 0x00});
    Cmd.AlinhadoCentro = bytes({0x1B, 0x61, 0x01});
    Cmd.AlinhadoDireita = bytes({0x1B, 0x61, 0x02});
    Cmd.CorteTotal = bytes({0x1D, 0x56, 0x00});
    Cmd.CorteParcial = bytes({0x1D, 0x56, 0x01});
    Cmd.Beep = bytes({0x1B, 0x28, 0x41, 0x05, 0x00, 0x61, 0x64, 0x01, 0x32, 0x32});
    Cmd.LigaModoPagina = bytes({0x1B, 0x4C});
    Cmd.DesligaModoPagina = bytes({0x1B, 0x53});
    Cmd.ImprimePagina = bytes({0x1B, 0x0C});
    TagsNaoSuportadas = {"<msi>", "<i>", "</i>"};
}

QByteArray TOrtaEscPosEpson::modoImpressao(TOrtaPosTipoFonte tipo, bool ligar, bool italicoNoModo,
                                           bool fonteBCondensada) {
    using F = TOrtaPosTipoFonte;
    TOrtaPosFonte f = fpPosPrinter->FonteStatus;
    f.definir(tipo, ligar);
    int n = 0;
    if (f.contem(F::ftCondensado) || (fonteBCondensada && f.contem(F::ftFonteB)))
        n |= 0x01;
    if (f.contem(F::ftNegrito))
        n |= 0x08;
    if (f.contem(F::ftAlturaDupla))
        n |= 0x10;
    if (f.contem(F::ftExpandido))
        n |= 0x20;
    if (italicoNoModo && f.contem(F::ftItalico))
        n |= 0x40;
    if (f.contem(F::ftSublinhado))
        n |= 0x80;
    QByteArray r = bytes({0x1B, 0x21, n});
    if (f.contem(F::ftInvertido))
        r += Cmd.LigaInvertido;
    if (!italicoNoModo && f.contem(F::ftItalico))
        r += Cmd.LigaItalico;
    return r;
}

QByteArray TOrtaEscPosEpson::ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) {
    using F = TOrtaPosTipoFonte;
    if (tipo != F::ftCondensado && tipo != F::ftExpandido && tipo != F::ftNegrito &&
        tipo != F::ftSublinhado && tipo != F::ftAlturaDupla)
        return TOrtaPosPrinterClass::ComandoFonte(tipo, ligar);
    return modoImpressao(tipo, ligar, false);
}

QByteArray TOrtaEscPosEpson::ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) {
    using P = TOrtaPosPaginaCodigo;
    return paginaCodigoEscT(
        pagina, {{P::pc437, 0}, {P::pc850, 2}, {P::pc852, 0x12}, {P::pc860, 3}, {P::pc1252, 0x10}});
}

QByteArray TOrtaEscPosEpson::ComandoGaveta(int numGaveta) {
    const TOrtaConfigGaveta& g = fpPosPrinter->ConfigGaveta;
    return bytes({0x1B, 0x70, numGaveta >= 2 ? 1 : 0, g.TempoON, g.TempoOFF});
}

QByteArray TOrtaEscPosEpson::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return codBarrasEscPos(tag, codigo, false);
}

QByteArray TOrtaEscPosEpson::funcaoQrCode(int fn, const QByteArray& parametros, int prefixo) {
    return bytes({prefixo, 0x28, 0x6B}) + intToLEBytes(parametros.size() + 2) + bytes({0x31, fn}) +
           parametros;
}

QByteArray TOrtaEscPosEpson::qrCodeEscPos(const QByteArray& primeira, const QByteArray& dados, int prefixo) {
    const TOrtaConfigQRCode& q = fpPosPrinter->ConfigQRCode;
    return primeira + funcaoQrCode(0x43, bytes({q.LarguraModulo()}), prefixo) +
           funcaoQrCode(0x45, bytes({'0' + q.ErrorLevel()}), prefixo) +
           funcaoQrCode(0x50, '0' + dados, prefixo) + funcaoQrCode(0x51, "0", prefixo);
}

QByteArray TOrtaEscPosEpson::ComandoQrCode(const QByteArray& dados) {
    return qrCodeEscPos(funcaoQrCode(0x41, QByteArray::number(fpPosPrinter->ConfigQRCode.Tipo()) + '\0'),
                        dados);
}

void TOrtaEscPosEpson::exigirKeyCodesLegado(const QString& nome) const {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException(nome + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

void TOrtaEscPosEpson::VerificarKeyCodes() {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    if (l.KeyCode1 < 32 || l.KeyCode1 > 126)
        throw EPosPrinterException(QStringLiteral("KeyCode1 deve estar entre 32 a 126"));
    if (l.KeyCode2 < 32 || l.KeyCode2 > 126)
        throw EPosPrinterException(QStringLiteral("KeyCode2 deve estar entre 32 a 126"));
}

QByteArray TOrtaEscPosEpson::ComandoLogo() {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return bytes({0x1D, 0x28, 0x4C, 0x06, 0x00, 0x30, 0x45, l.KeyCode1, l.KeyCode2, l.FatorX, l.FatorY});
    }
    const int m = (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0);
    return bytes({0x1C, 0x70, keyCodeLegado(), m});
}

namespace {
QByteArray grafico(const QByteArray& d) {
    if (d.size() > 65535)
        return bytes({0x1D, 0x38, 0x4C}) + intToLEBytes(d.size(), 4) + d;
    return bytes({0x1D, 0x28, 0x4C}) + intToLEBytes(d.size()) + d;
}
} // namespace

QByteArray TOrtaEscPosEpson::ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        const QByteArray d = QByteArray("0C0") + char(l.KeyCode1) + char(l.KeyCode2) + char(1) +
                             intToLEBytes(largura) + intToLEBytes(altura) + '1' + raster + char(1);
        return grafico(d);
    }
    if (keyCodeLegado() != 1)
        throw EPosPrinterException(QStringLiteral(
            "OrtaPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    return logoLegado(raster, largura, altura);
}

QByteArray TOrtaEscPosEpson::ComandoApagarLogo() {
    const TOrtaConfigLogo& l = fpPosPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return bytes({0x1D, 0x28, 0x4C, 0x04, 0x00, 0x30, 0x42, l.KeyCode1, l.KeyCode2});
    }
    return ComandoGravarLogoRasterStr(QByteArray(1, '\0'), 1, 1);
}

QByteArray TOrtaEscPosEpson::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                            int altura) {
    if (fpPosPrinter->ConfigLogo.KeyCode2 != 0) {
        const QByteArray d = QByteArray("0p0") + char(1) + char(1) + '1' + intToLEBytes(largura) +
                             intToLEBytes(altura) + raster;
        return grafico(d) + bytes({0x1D, 0x28, 0x4C, 0x02, 0x00, 0x30, 0x32});
    }
    return imagemColunas(raster, largura, altura, true);
}

QByteArray TOrtaEscPosEpson::ComandoConfiguraModoPagina() {
    const TOrtaConfigModoPagina& p = fpPosPrinter->ConfigModoPagina;
    int d = 0;
    switch (p.Direcao) {
    case TOrtaPosDirecao::dirEsquerdaParaDireita:
        d = 0;
        break;
    case TOrtaPosDirecao::dirBaixoParaTopo:
        d = 1;
        break;
    case TOrtaPosDirecao::dirDireitaParaEsquerda:
        d = 2;
        break;
    case TOrtaPosDirecao::dirTopoParaBaixo:
        d = 3;
        break;
    }
    return bytes({0x1B, 0x54, d}) + ComandoEspacoEntreLinhas(p.EspacoEntreLinhas) + bytes({0x1B, 0x57}) +
           intToLEBytes(p.Esquerda) + intToLEBytes(p.Topo) + intToLEBytes(p.Largura) + intToLEBytes(p.Altura);
}

QByteArray TOrtaEscPosEpson::ComandoPosicionaModoPagina(int x, int y) {
    return bytes({0x1B, 0x24}) + intToLEBytes(x) + bytes({0x1D, 0x24}) + intToLEBytes(y);
}

QByteArray TOrtaEscPosEpson::aguardarCheque(int segundos) const {
    return bytes({0x1B, 0x3D, 0x01, 0x1B, 0x66, 0x00, qBound(0, segundos * 10, 255), 0x1B, 0x4A, 0x00});
}

QByteArray TOrtaEscPosEpson::ComandoLerCMC7(int segundos) {
    return aguardarCheque(segundos) +
           bytes({0x1C, 0x28, 0x66, 0x08, 0x00, 0x00, 0xFF, 0x01, 0x01, 0x02, 0x01, 0x03, 0x00}) +
           bytes({0x1C, 0x61, 0x30, 0x01});
}

QByteArray TOrtaEscPosEpson::ComandoCarregaCheque(bool lerMICR, int segundos) {
    return (lerMICR ? ComandoLerCMC7(segundos) : aguardarCheque(segundos)) +
           bytes({0x1D, 0x28, 0x47, 0x02, 0x00, 0x30, 0x04}) +
           bytes({0x1D, 0x28, 0x47, 0x02, 0x00, 0x54, 0x01});
}

QByteArray TOrtaEscPosEpson::ComandoEjetarCheque() {
    return bytes({0x10, 0x05, 0x03, 0x18}) + Cmd.DesligaModoPagina + bytes({0x1C, 0x61, 0x32}) +
           Cmd.PuloDePagina;
}

QString TOrtaEscPosEpson::LeituraCheque() {
    QByteArray r =
        fpPosPrinter->TxRx(bytes({0x1C, 0x62}), 0, qMax(fpPosPrinter->Device().TimeOut, 2000), true);
    r.replace(' ', "");
    const qsizetype i = r.indexOf('=');
    return i >= 0 ? QString::fromLatin1(r.mid(i + 1)) : QString();
}

void TOrtaEscPosEpson::LerStatus(TOrtaPosPrinterStatus& s) {
    using S = TOrtaPosTipoStatus;
    try {
        fpPosPrinter->Ativar();
        int b = lerByte(bytes({0x10, 0x04, 0x01}));
        if (b >= 0)
            incluirBits(s, b,
                        {{0x04, S::stGavetaAberta, false},
                         {0x08, S::stOffLine},
                         {0x20, S::stErro},
                         {0x40, S::stImprimindo}});
        b = lerByte(bytes({0x10, 0x04, 0x02}));
        if (b >= 0)
            incluirBits(s, b,
                        {{0x04, S::stTampaAberta},
                         {0x08, S::stImprimindo},
                         {0x20, S::stSemPapel},
                         {0x40, S::stErro}});
        b = lerByte(bytes({0x10, 0x04, 0x04}));
        if (b >= 0) {
            // Both sensor bits must agree.
            if ((b & 0x0C) == 0x0C)
                s.incluir(S::stPoucoPapel);
            if ((b & 0x60) == 0x60)
                s.incluir(S::stSemPapel);
        }
        if (fpPosPrinter->TemCheque() == 1) {
            b = lerByte(bytes({0x10, 0x04, 0x05}));
            if (b >= 0)
                incluirBits(s, b,
                            {{0x04, S::stSlip, false},
                             {0x08, S::stAguardandoSlip},
                             {0x20, S::stTOF, false},
                             {0x40, S::stBOF, false}});
            b = lerByte(bytes({0x10, 0x04, 0x08, 0x01}));
            if (b >= 0)
                incluirBits(s, b,
                            {{0x04, S::stMICR, false},
                             {0x08, S::stAguardandoSlip},
                             {0x20, S::stTOF, false},
                             {0x40, S::stBOF, false}});
        }
    } catch (...) {
        s.incluir(S::stErroLeitura);
    }
}

QString TOrtaEscPosEpson::LerInfo() {
    Info.clear();
    AddInfo(QStringLiteral("Fabricante"), lerTexto(bytes({0x1D, 0x49, 0x42}), 0, true));
    AddInfo(QStringLiteral("Firmware"), lerTexto(bytes({0x1D, 0x49, 0x41}), 0, true));
    AddInfo(QStringLiteral("Modelo"), lerTexto(bytes({0x1D, 0x49, 0x43}), 0, true));
    QString serial = lerTexto(bytes({0x1D, 0x49, 0x44}), 0, true);
    if (serial.isEmpty())
        serial = lerTexto(bytes({0x1D, 0x49, 0x44}), 0, false);
    AddInfo(QStringLiteral("Serial"), serial);
    int b = 0;
    try {
        const QByteArray r = fpPosPrinter->TxRx(bytes({0x1D, 0x49, 0x32}), 1);
        b = r.isEmpty() ? 0 : (unsigned char)r[0];
    } catch (...) {
    }
    AddInfo(QStringLiteral("Guilhotina"), bool(b & 0x02));
    AddInfo(QStringLiteral("Cheque"), bool(b & 0x08));
    AddInfo(QStringLiteral(" MICR"), bool(b & 0x08));
    AddInfo(QStringLiteral("Autenticacao"), bool(b & 0x40));
    return Info.join(QLatin1Char('\n'));
}

} // namespace ortaga::pos

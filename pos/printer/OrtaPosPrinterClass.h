/*
 * Builds the byte sequences for each printer family and reads back what the printer answers. A
 * dialect holds a table of fixed commands in Cmd, while whatever needs arguments goes through
 * virtual methods that mostly return bytes instead of sending them. The status and information
 * methods work the other way: lerByte and lerTexto take a query command and give its answer, which
 * is decoded into a status set or text. Each dialect is built with its owner, the component it
 * serves, and overrides just the methods where its family differs. Inheritance therefore decides
 * behaviour: a change in a base class reaches the dialects below it that do not override that
 * method.
 */
#pragma once

#include "OrtaImagem.h"
#include "OrtaPosImpressora.h"
#include "OrtaPosPrinterTypes.h"

#include <QStringList>

namespace ortaga::pos {

// One byte string per printer command; empty means the printer has no such command.
struct TOrtaPosComandos {
    // Assign these by name. They all have the same type and the on and off commands are not
    // declared in pairs, so a positional initializer with two values swapped would still compile.
    QByteArray Beep, AlinhadoCentro, AlinhadoDireita, AlinhadoEsquerda, CorteParcial, DesligaAlturaDupla,
        DesligaInvertido, DesligaModoPagina, EspacoEntreLinhasPadrao, ImprimePagina, LigaAlturaDupla,
        LigaInvertido, FonteNormal, LigaCondensado, CorteTotal, EspacoEntreLinhas, LigaExpandido,
        DesligaCondensado, DesligaExpandido, DesligaItalico, DesligaNegrito, DesligaSublinhado, FonteA,
        FonteB, LigaItalico, LigaModoPagina, LigaNegrito, LigaSublinhado;
    // The count-and-character constructor gives exactly one byte. This field and the next have
    // defaults so that a dialect which sets nothing can still end lines and pages.
    QByteArray PuloDeLinha = QByteArray(1, '\x0A');
    QByteArray PuloDePagina = QByteArray(1, '\x0C');
    QByteArray Zera;
};

// Character widths relative to the normal font, which counts as 1. At 0.75 the space of 48 normal
// characters takes 48 / 0.75 = 64 condensed ones, and at 2.0 it takes 24 expanded ones.
struct TOrtaPosRazaoColunaFonte {
    double Condensada = 0.75;
    double Expandida = 2.0;
};

// A printer dialect: turns the component's requests into the byte commands of one printer family.
// The base is the plain-text printer (no commands but line and page feed).
class TOrtaPosPrinterClass {
public:
    // With this constructor declared there is no default one, so each dialect has to pass its
    // owner up from its own constructor.
    explicit TOrtaPosPrinterClass(TOrtaPosImpressora* owner);
    // Virtual so that deleting a dialect through a base pointer also destroys the members of the
    // derived class.
    virtual ~TOrtaPosPrinterClass();

    TOrtaPosComandos Cmd;
    TOrtaPosRazaoColunaFonte RazaoColunaFonte;
    QList<QByteArray> TagsNaoSuportadas;
    QStringList Info; // name=value lines
    // A dialect that does not replace this value goes on presenting itself as the plain-text
    // printer.
    QString ModeloStr = QStringLiteral("Texto");

    // The decoding hooks that take a non-const reference edit the buffer in place; the empty base
    // versions leave it exactly as it came.
    virtual void AntesDecodificar(QByteArray&) {}
    virtual void AdicionarBlocoResposta(const QByteArray&) {}
    virtual void DepoisDecodificar(QByteArray&) {}
    // False means the tag was not translated, and the base version then leaves the output argument
    // untouched, so its content counts only after a true result.
    virtual bool TraduzirTag(const QByteArray&, QByteArray&) { return false; }
    virtual bool TraduzirTagBloco(const QByteArray&, const QByteArray&, QByteArray&) { return false; }
    // From here on most methods are virtual but not pure: a dialect inherits a working answer and
    // overrides just what its printer does differently.
    virtual QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo);
    virtual QByteArray ComandoQrCode(const QByteArray& dados);
    // The spacing is a single byte. A larger int is reduced modulo 256 on the way in, so 300
    // arrives as 44; check the range before calling.
    virtual QByteArray ComandoEspacoEntreLinhas(std::uint8_t espaco);
    virtual QByteArray ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina);
    virtual QByteArray ComandoGaveta(int numGaveta);
    virtual QByteArray ComandoInicializa();
    virtual QByteArray ComandoPuloLinhas(int linhas);
    virtual QByteArray ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar);
    virtual QByteArray ComandoConfiguraModoPagina();
    virtual QByteArray ComandoPosicionaModoPagina(int x, int y);
    virtual QByteArray ComandoCarregaCheque(bool lerMICR, int segundos);
    virtual QByteArray ComandoEjetarCheque();
    virtual void Configurar() {}
    // The base version reports nothing and does not clear the set, so the caller must pass an
    // empty one or old states would look current.
    virtual void LerStatus(TOrtaPosPrinterStatus&) {}
    virtual QString LerInfo();
    virtual QByteArray ComandoLerCMC7(int segundos);
    virtual QString LeituraCheque();
    virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ComandoLogo();
    virtual QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ComandoApagarLogo();

    // These four are not virtual, so a dialect cannot replace them through a base pointer.
    // Differences between printers belong in the virtual methods that take the raster with its
    // width and height.
    QByteArray ComandoImprimirImagemArquivo(const QString& arquivo);
    QByteArray ComandoGravarLogoArquivo(const QString& arquivo);
    QByteArray ComandoImprimirImagemStream(const QByteArray& bmp);
    QByteArray ComandoGravarLogoStream(const QByteArray& bmp);
    void AddInfo(const QString& nome, const QString& valor);
    // Pass text values as QString. A bare string literal would choose this overload, because
    // pointer to bool is a standard conversion and wins over the QString constructor.
    void AddInfo(const QString& nome, bool valor);
    QString InfoValor(const QString& nome) const;

protected:
    // Has no default value, so the constructor must set it before any method uses it.
    TOrtaPosImpressora* fpPosPrinter;
    static TOrtaRaster carregarArquivo(const QString& arquivo);

    // Building blocks of the ESC/POS family, shared with dialects outside it.
    QByteArray codBarrasEscPos(const QByteArray& tag, const QByteArray& codigo, bool semSubtipos128);
    QByteArray imagemColunas(const QByteArray& raster, int largura, int altura, bool puloLinha);
    QByteArray logoLegado(const QByteArray& raster, int largura, int altura);
    std::uint8_t keyCodeLegado() const;

    // ESC t n with the printer's number for the page; empty where the printer has none.
    static QByteArray paginaCodigoEscT(TOrtaPosPaginaCodigo pagina,
                                       std::initializer_list<std::pair<TOrtaPosPaginaCodigo, int>> numeros);

    // A status bit: the state is on when any bit of the mask is set (or, with ligado false, when none is).
    struct TBitStatus {
        int mascara;
        TOrtaPosTipoStatus status;
        // With mask 0x08 and true, the byte 0x08 turns the state on and 0x00 does not; with false
        // the two results are reversed.
        bool ligado = true;
    };
    // An int, so it can also carry the -1 that lerByte gives for no answer. That value has every
    // bit set and would match any nonzero mask, so a missing answer must be told apart before the
    // masks are applied.
    static void incluirBits(TOrtaPosPrinterStatus& s, int b, std::initializer_list<TBitStatus> bits);

    // First byte of the answer, -1 when none came.
    int lerByte(const QByteArray& cmd);
    // The answer as text, empty when the printer did not answer.
    QString lerTexto(const QByteArray& cmd, int n, bool terminador);
};

// ESC/POS (Epson and compatibles); base of most other dialects.
class TOrtaEscPosEpson : public TOrtaPosPrinterClass {
public:
    explicit TOrtaEscPosEpson(TOrtaPosImpressora* owner);
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) override;
    QByteArray ComandoConfiguraModoPagina() override;
    QByteArray ComandoPosicionaModoPagina(int x, int y) override;
    QByteArray ComandoCarregaCheque(bool lerMICR, int segundos) override;
    QByteArray ComandoEjetarCheque() override;
    QByteArray ComandoLerCMC7(int segundos) override;
    QString LeituraCheque() override;
    void LerStatus(TOrtaPosPrinterStatus& status) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoApagarLogo() override;
    // Introduced at this level, so it can be called and overridden only from here down; the
    // dialects derived directly from the plain-text base have no such check.
    virtual void VerificarKeyCodes();

protected:
    QByteArray aguardarCheque(int segundos) const;
    // ESC ! with the font state after the change; italic takes its bit of the mode byte where the printer has
    // it, and font B is printed as condensed where asked.
    QByteArray modoImpressao(TOrtaPosTipoFonte tipo, bool ligar, bool italicoNoModo,
                             bool fonteBCondensada = false);
    // One function of the QR code symbol (GS ( k or ESC ( k, cn 49).
    static QByteArray funcaoQrCode(int fn, const QByteArray& parametros, int prefixo = 0x1D);
    // Size, error level, store and print after the given first function, as ESC/POS does them.
    QByteArray qrCodeEscPos(const QByteArray& primeira, const QByteArray& dados, int prefixo = 0x1D);
    // Printers that only keep the logo of the legacy position 1.
    void exigirKeyCodesLegado(const QString& nome) const;
};

// Overrides no method and derives from the plain-text base, not from the ESC/POS class. Its
// constructor is the one place where it can differ, and status reading leaves the set unchanged.
class TOrtaEscEpsonP2 : public TOrtaPosPrinterClass {
public:
    explicit TOrtaEscEpsonP2(TOrtaPosImpressora* owner);
};

// Also outside the ESC/POS class, so fonts, page mode and cheque handling come from the plain-text
// base, and a change made for Epson does not reach it except through the shared protected helpers.
class TOrtaEscBematech : public TOrtaPosPrinterClass {
public:
    explicit TOrtaEscBematech(TOrtaPosImpressora* owner);
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoInicializa() override;
    void LerStatus(TOrtaPosPrinterStatus& status) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoApagarLogo() override;

protected:
    void verificarLegado();
};

// Bar codes, code pages, initialization, images and logos are inherited from the Bematech dialect,
// so a change there must suit both families.
class TOrtaEscElgin : public TOrtaEscBematech {
public:
    explicit TOrtaEscElgin(TOrtaPosImpressora* owner);
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TOrtaPosPrinterStatus& status) override;
};

class TOrtaEscDaruma : public TOrtaPosPrinterClass {
public:
    explicit TOrtaEscDaruma(TOrtaPosImpressora* owner);
    // Belongs to the object and starts false, so a newly created dialect counts as not yet
    // configured.
    bool Configurado = false;
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoInicializa() override;
    void Configurar() override;
    void LerStatus(TOrtaPosPrinterStatus& status) override;
    QString LerInfo() override;
    QByteArray ComandoLogo() override;
    static QByteArray ComandoConfiguracao(char flag);
};

// Prints the logo its own way but stores and erases it with the inherited ESC/POS methods; keep
// both sides in agreement on where the logo lives.
class TOrtaEscDiebold : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscDiebold(TOrtaPosImpressora* owner);
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QString LerInfo() override;
    QByteArray ComandoLogo() override;
};

class TOrtaEscCustomPos : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscCustomPos(TOrtaPosImpressora* owner);
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) override;
    // Empty bytes keep the inherited ESC/POS page mode setup from being sent, while
    // ComandoPosicionaModoPagina is still the inherited one.
    QByteArray ComandoConfiguraModoPagina() override { return {}; }
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray&, int, int) override;
    QByteArray ComandoApagarLogo() override;
    void VerificarKeyCodes() override;
};

// Bar codes, QR codes and logos stay those of the ESC/POS base; code page, drawer, status and
// raster printing are replaced.
class TOrtaEscPosStar : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscPosStar(TOrtaPosImpressora* owner);
    QByteArray ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TOrtaPosPrinterStatus& status) override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
};

class TOrtaEscZJiang : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscZJiang(TOrtaPosImpressora* owner);
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    void VerificarKeyCodes() override;
};

// Adds only a constructor, so every method is the ESC/POS one and any change there applies here
// directly.
class TOrtaEscGPrinter : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscGPrinter(TOrtaPosImpressora* owner);
};

class TOrtaEscDatecs : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscDatecs(TOrtaPosImpressora* owner);
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QString LerInfo() override;
    void VerificarKeyCodes() override;
};

class TOrtaEscSunmi : public TOrtaEscPosEpson {
public:
    explicit TOrtaEscSunmi(TOrtaPosImpressora* owner);
    QByteArray ComandoFonte(TOrtaPosTipoFonte tipo, bool ligar) override;
    QByteArray ComandoPaginaCodigo(TOrtaPosPaginaCodigo pagina) override;
    QByteArray ComandoQrCode(const QByteArray& dados) override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    // The three logo methods are emptied together. Leaving one out would bring back the ESC/POS
    // command for that step alone.
    QByteArray ComandoLogo() override { return {}; }
    QByteArray ComandoGravarLogoRasterStr(const QByteArray&, int, int) override { return {}; }
    QByteArray ComandoApagarLogo() override { return {}; }
    QString LerInfo() override;
};

} // namespace ortaga::pos

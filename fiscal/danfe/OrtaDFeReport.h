#pragma once

// The bases of the fiscal prints. TOrtaDFeReport holds what every print shares (printer and preview
// options, PDF folder and name, margins, logo, footer texts, decimal places and the number formatters).
// TOrtaDFeDANFeReport is the base of every DANFE: linked to one NF-e component, it declares the print
// operations, carries the DANFE options and the text rules and discount arithmetic every layout applies.

#include "Currency.h"
#include "OrtaNFe.h"
#include "OrtaNFeClasses.h"

#include <QString>

namespace ortaga::fiscal::danfe {

using nfe::TNFe;

enum class TDetFormato { tdetInteger, tdetMascara };

// Decimal places of quantities, unit values and rates: counts (clamped) or masks used as they stand.
class TCasasDecimais {
public:
    TDetFormato Formato = TDetFormato::tdetInteger;
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");

    int qCom() const { return m_qCom; }
    void SetqCom(int v) { m_qCom = qBound(0, v, 4); }
    int vUnCom() const { return m_vUnCom; }
    void SetvUnCom(int v) { m_vUnCom = qBound(0, v, 10); }
    int Aliquota() const { return m_aliquota; }
    void SetAliquota(int v) { m_aliquota = qBound(0, v, 4); }

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
    int m_aliquota = 2;
};

// Placement of the logo when it takes the whole emitter box, in report pixels.
class TExpandeLogoMarcaConfig {
public:
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

class TOrtaDFeReport {
public:
    TOrtaDFeReport() = default;
    virtual ~TOrtaDFeReport() = default;
    TOrtaDFeReport(const TOrtaDFeReport&) = delete;
    TOrtaDFeReport& operator=(const TOrtaDFeReport&) = delete;

    QString Impressora; // empty: the default printer
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    bool UsaSeparadorPathPDF = false;
    QString Logo; // a picture file, or the picture's bytes as text
    QString Sistema = QStringLiteral("Ortaga - sistema de gestão comercial");
    QString Usuario;
    QString Site;
    QString Email;
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    bool FormularioContinuo = false;
    // Position, in the NF-e component's list, of the document whose PDF is being written.
    int IndexImpressaoIndividual = 0;

    int NumCopias() const { return m_numCopias; }
    // A negative count is ignored.
    void SetNumCopias(int v) {
        if (v >= 0)
            m_numCopias = v;
    }

    // The trimmed folder, or the program's folder with "pdf/" when none was given; passed through
    // GetSeparadorPathPDF when UsaSeparadorPathPDF is on. Always ends with a separator.
    QString PathPDF();
    // A file path stores its folder and sends its name to NomeDocumento; an empty value keeps the folder.
    void SetPathPDF(const QString& valor);
    QString NomeDocumento() const { return m_nomeDocumento; }
    // A folder in the value goes to PathPDF; a name without extension gets ".pdf"; empty keeps the name.
    void SetNomeDocumento(const QString& valor);
    // The path (or paths, one per line) of the PDF files of the last PDF operation.
    QString ArquivoPDFEscrito() const { return m_arquivoPDF; }

    virtual QString GetSeparadorPathPDF(const QString& pastaInicial) { return pastaInicial; }
    // Number texts with the decimals (or masks) of CasasDecimais. An integral quantity prints without
    // decimals unless `forcarDecimais`.
    virtual QString FormatarQuantidade(NumeroExato valor, bool forcarDecimais = true) const;
    virtual QString FormatarValorUnitario(NumeroExato valor) const;
    virtual QString FormatarAliquota(NumeroExato valor) const;
    // Every occurrence of `trecho` in `texto` enclosed in `tag` and its closing tag ("<n>" .. "</n>").
    static QString AplicarAtributoTexto(const QString& texto, const QString& trecho, const QString& tag);

    // The PDF path of one document: NomeDocumento (when set) wins over the default name, and a folder in
    // the chosen name wins over PathPDF.
    QString CalcularArquivoPDF(const QString& nomePadrao);

protected:
    void setArquivoPDF(const QString& v) { m_arquivoPDF = v; }

private:
    int m_numCopias = 1;
    QString m_pathPDF;
    QString m_nomeDocumento;
    QString m_arquivoPDF;
};

enum class TpcnTributos { trbNenhum, trbNormal, trbSeparadamente };
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
enum TValorLiquido : unsigned { TVLFrete = 1, TVLDesconto = 2, TVLOutros = 4, TVLSeguros = 8 };
constexpr unsigned TodosValoresLiquido = TVLFrete | TVLDesconto | TVLOutros | TVLSeguros;

class TOrtaDFeDANFeReport : public TOrtaDFeReport, public nfe::TOrtaDFeDANFeReport {
public:
    TOrtaDFeDANFeReport() { FormularioContinuo = false; }
    ~TOrtaDFeDANFeReport() override = default;

    // The class name used in the "not implemented" error.
    virtual QString NomeClasse() const = 0;

    TOrtaTipoImpressao TipoDANFE() const override { return m_tipoDANFE; }
    virtual void SetTipoDANFE(TOrtaTipoImpressao v) { m_tipoDANFE = v; }
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TpcnTributos ImprimeTributos = TpcnTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    bool NFeCancelada = false;
    QString ProtocoloNFe;
    Currency vTribFed;
    Currency vTribEst;
    Currency vTribMun;

    // Print operations: each raises "<operation> não implementado em: <class>" unless the print has it.
    // A null document means every document of the linked component.
    void ImprimirDANFE(const TNFe* nfe) override;
    virtual void ImprimirDANFECancelado(const TNFe* nfe);
    virtual void ImprimirDANFEResumido(const TNFe* nfe);
    void ImprimirDANFEPDF(const TNFe* nfe) override;
    virtual void ImprimirDANFEPDF(QByteArray& stream, const TNFe* nfe);
    virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe);
    void ImprimirEVENTO(const TNFe* nfe) override;
    virtual void ImprimirEVENTOPDF(const TNFe* nfe);
    virtual void ImprimirINUTILIZACAO(const TNFe* nfe);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe);
    QString ArquivoPDF() const override { return ArquivoPDFEscrito(); }

    // Document folder rule of the linked component applied to the PDF folder.
    QString GetSeparadorPathPDF(const QString& pastaInicial) override;

    // The character that marks a line break in the document's free texts ("|" unless the component says).
    QString CaractereQuebraDeLinha() const;

    // Text rules.
    virtual QString SeparadorDetalhamentos() const;
    virtual QString ManterCodigo(const QString& cEAN, const QString& cProd) const;
    virtual QString ManterNomeImpresso(const QString& xNome, const QString& xFant) const;
    virtual QString ManterUnidades(const QString& uCom, const QString& uTrib) const;
    virtual QString ManterQuantidades(NumeroExato qCom, NumeroExato qTrib) const;
    virtual QString ManterValoresUnitarios(NumeroExato vUnCom, NumeroExato vUnTrib) const;
    virtual QString ManterInfAdFisco(const TNFe& nfe) const;
    virtual QString TrataDocumento(const QString& documento) const;
    virtual QString ManterinfAdProd(const TNFe& nfe, int item) const;
    virtual QString ManterXPedNItemPed(const TNFe& nfe, int item) const;
    virtual QString ManterInfCompl(const TNFe& nfe) const;
    virtual QString ManterInfContr(const TNFe& nfe) const;
    virtual QString ManterObsFisco(const TNFe& nfe) const;
    virtual QString ManterProcreferenciado(const TNFe& nfe) const;
    virtual QString ManterVprod(Currency vProd, Currency vDesc) const;
    virtual QString ManterCst(nfe::TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const;
    virtual QString ManterdvTotTrib(Currency vTotTrib) const;
    QString ManterXProd(const TNFe& nfe, int item) const;

    // Discount and net value of an item or the document, exact to the model's four decimals.
    Currency CalcularValorLiquidoItem(const TNFe& nfe, int item, unsigned termos = TodosValoresLiquido) const;
    Currency CalcularValorDescontoItem(const TNFe& nfe, int item) const;
    Currency CalcularValorDescontoTotal(const TNFe& nfe) const;

protected:
    [[noreturn]] void naoImplementado(const char* operacao) const;
    static bool itemValido(const TNFe& nfe, int item) { return item >= 0 && item < nfe.Det.Count(); }

private:
    TOrtaTipoImpressao m_tipoDANFE = TOrtaTipoImpressao::tiRetrato;
};

} // namespace ortaga::fiscal::danfe

#pragma once

// The base of the CF-e receipts: the options both forms obey, the link with the SAT component, the
// documents of the last print call and the QR code content. It prints nothing itself.

#include "OrtaDFeReport.h"
#include "OrtaSAT.h"

#include <QImage>

class QIODevice;

namespace ortaga::fiscal::sat {

enum class TOrtaSATExtratoLayOut { lCompleto, lResumido, lCancelamento };
enum class TOrtaSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };

class TOrtaSATExtratoClass : public TOrtaSATExtrato, public danfe::TOrtaDFeReport {
public:
    TOrtaSATExtratoClass();
    ~TOrtaSATExtratoClass() override;

    // Links this receipt to `sat` as its receipt; the previous component loses it.
    void SetOrtaSAT(TOrtaSAT* sat);

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    QImage PictureLogo;
    TOrtaSATExtratoFiltro Filtro = TOrtaSATExtratoFiltro::fiNenhum;
    QString MsgAppQRCode; // filled by the CF-e's state when empty
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;

    TOrtaSATExtratoLayOut LayOut() const { return m_layout; }
    TCFe* CFe() const { return m_cfe; }
    TCFeCanc* CFeCanc() const { return m_cfeCanc; }

    // Record the documents (none: the linked component's) and the layout; descendants print.
    virtual void ImprimirExtrato(TCFe* ACFe);
    virtual void ImprimirExtratoResumido(TCFe* ACFe);
    virtual void ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc);
    virtual void ImprimirExtrato(QIODevice* AStream, TCFe* ACFe);
    virtual void ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe);
    virtual void ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc);

    // The SAT component prints its current documents through these.
    void ImprimirExtrato() override { ImprimirExtrato(static_cast<TCFe*>(nullptr)); }
    void ImprimirExtratoCancelamento() override { ImprimirExtratoCancelamento(nullptr, nullptr); }

    // "key|yyyymmddhhnnss|value|CNPJCPF|signature".
    static QString CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, Currency Valor,
                                          const QString& CNPJCPF, const QString& assinaturaQRCODE);

    QString GetSeparadorPathPDF(const QString& pastaInicial) override;

protected:
    void SetInternalCFe(TCFe* ACFe);
    void SetInternalCFeCanc(TCFeCanc* ACFeCanc);
    void VerificaExisteOrtaSAT() const;
    QIODevice* Stream() const { return m_stream; }
    void EsquecerStream() { m_stream = nullptr; }

private:
    TOrtaSATExtratoLayOut m_layout = TOrtaSATExtratoLayOut::lCompleto;
    TCFe* m_cfe = nullptr;
    TCFeCanc* m_cfeCanc = nullptr;
    QIODevice* m_stream = nullptr;
};

// Date and time of a document as printed: "DD/MM/YYYY - hh:nn:ss".
QString DataHoraExtrato(const QDate& d, const QTime& h);
// The SAT serial number in groups of three digits ("000.000.000").
QString SerieSATFormatada(int serie);

} // namespace ortaga::fiscal::sat

/*
 * Keeps what a receipt print needs before any drawing starts: which documents, which layout and
 * which stream. Each print call stores the given documents, or the linked SAT component's own when
 * none is given, and then sets the layout; the stream variants store the device last. Descendants
 * call these versions first and read the results through the accessors. The documents are held as
 * plain pointers, so they must outlive their use.
 */
#include "OrtaSATExtratoClass.h"

#include "FormatoNumero.h"
#include "SATClass.h"

#include <QDir>

namespace ortaga::fiscal::sat {

TOrtaSATExtratoClass::TOrtaSATExtratoClass() {
    FormularioContinuo = true;
}

TOrtaSATExtratoClass::~TOrtaSATExtratoClass() = default;

void TOrtaSATExtratoClass::SetOrtaSAT(TOrtaSAT* sat) {
    TOrtaSAT* atual = OrtaSAT();
    // Without this exit, linking the same component again would detach the receipt and attach it
    // anew.
    if (sat == atual)
        return;
    if (atual)
        atual->SetExtrato(nullptr);
    if (sat)
        sat->SetExtrato(this);
}

void TOrtaSATExtratoClass::VerificaExisteOrtaSAT() const {
    if (!OrtaSAT())
        throw EOrtaSATErro(QStringLiteral("Componente OrtaSAT não atribuído"));
}

void TOrtaSATExtratoClass::SetInternalCFe(TCFe* ACFe) {
    if (ACFe) {
        m_cfe = ACFe;
    } else {
        VerificaExisteOrtaSAT();
        m_cfe = &OrtaSAT()->CFe();
    }
    // A text already present is kept. Otherwise state code 35 (São Paulo) gets its own application
    // name and every other state gets the second one.
    if (MsgAppQRCode.isEmpty()) {
        const QString app =
            m_cfe->ide.cUF == 35 ? QStringLiteral("De olho na nota") : QStringLiteral("Sua Nota Tem Valor");
        MsgAppQRCode = QStringLiteral("Consulte o QR Code pelo aplicativo  \"") + app +
                       QStringLiteral("\", disponível na AppStore (Apple) e PlayStore (Android)");
    }
}

void TOrtaSATExtratoClass::SetInternalCFeCanc(TCFeCanc* ACFeCanc) {
    if (ACFeCanc) {
        m_cfeCanc = ACFeCanc;
        return;
    }
    VerificaExisteOrtaSAT();
    m_cfeCanc = &OrtaSAT()->CFeCanc();
}

void TOrtaSATExtratoClass::ImprimirExtrato(TCFe* ACFe) {
    SetInternalCFe(ACFe);
    m_layout = TOrtaSATExtratoLayOut::lCompleto;
}

void TOrtaSATExtratoClass::ImprimirExtratoResumido(TCFe* ACFe) {
    SetInternalCFe(ACFe);
    m_layout = TOrtaSATExtratoLayOut::lResumido;
}

void TOrtaSATExtratoClass::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    SetInternalCFe(ACFe);
    SetInternalCFeCanc(ACFeCanc);
    m_layout = TOrtaSATExtratoLayOut::lCancelamento;
}

void TOrtaSATExtratoClass::ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) {
    // The qualified name runs this class's version even when a descendant overrides it, so nothing
    // is printed before the stream is stored.
    TOrtaSATExtratoClass::ImprimirExtrato(ACFe);
    m_stream = AStream;
}

void TOrtaSATExtratoClass::ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) {
    TOrtaSATExtratoClass::ImprimirExtratoResumido(ACFe);
    m_stream = AStream;
}

void TOrtaSATExtratoClass::ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    TOrtaSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    m_stream = AStream;
}

QString TOrtaSATExtratoClass::CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi,
                                                     Currency Valor, const QString& CNPJCPF,
                                                     const QString& assinaturaQRCODE) {
    // The time is written without separators: 17/12/2026 09:30:00 becomes 20261217093000. The
    // signature goes in unchanged, while the taxpayer number is trimmed.
    return ID + QLatin1Char('|') + dEmi_hEmi.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|') +
           formatarNumero(Valor, 2) + QLatin1Char('|') + CNPJCPF.trimmed() + QLatin1Char('|') +
           assinaturaQRCODE;
}

// Adds the slash only when it is absent, so "/pdf" and "/pdf/" both give "/pdf/SAT".
QString TOrtaSATExtratoClass::GetSeparadorPathPDF(const QString& pastaInicial) {
    QString p = pastaInicial;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + QStringLiteral("SAT");
}

QString DataHoraExtrato(const QDate& d, const QTime& h) {
    return d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
           h.toString(QStringLiteral("HH:mm:ss"));
}

QString SerieSATFormatada(int serie) {
    // Pads to nine digits and cuts from the right: 1234567 becomes 001234567 and then 001.234.567.
    // Negative numbers count as zero, and a ten-digit number gets a first group of four digits.
    const QString s = QStringLiteral("%1").arg(qMax(0, serie), 9, 10, QLatin1Char('0'));
    return s.left(s.size() - 6) + QLatin1Char('.') + s.mid(s.size() - 6, 3) + QLatin1Char('.') + s.right(3);
}

} // namespace ortaga::fiscal::sat

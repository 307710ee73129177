#include "OrtaCTe.h"

#include "Decimal.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeWebServices.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::cte {

void TOrtaCTe::SetStatus(TStatusOrtaCTe valor) {
    if (valor == m_status)
        return;
    m_status = valor;
    if (OnStatusChange)
        OnStatusChange();
}

bool TOrtaCTe::Enviar(qint64 ALote, bool Imprimir, bool ASincrono) {
    return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

bool TOrtaCTe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
    WebServices().Enviar->Clear();
    WebServices().Retorno->Clear();
    TConhecimentos& lista = Conhecimentos();
    const int n = lista.Count();
    if (n <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    if (ASincrono && n > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(n));
    if (!ASincrono && n > 50)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(n));
    lista.Assinar();
    lista.Validar();
    const bool resultado = Configuracoes().Geral().ModeloDF() == TModeloCTe::moCTeOS
                               ? WebServices().EnviaOS(ALote)
                               : WebServices().Envia(ALote, ASincrono);
    if (DACTE && Imprimir)
        for (int i = 0; i < lista.Count(); ++i)
            if (lista[i].Confirmado())
                lista[i].Imprimir();
    return resultado;
}

QString TOrtaCTe::GetUFFormaEmissao() {
    switch (Configuracoes().Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    case TOrtaTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    case TOrtaTipoEmissao::teSVCSP:
        return QStringLiteral("SVC-SP");
    case TOrtaTipoEmissao::teDPEC: {
        const int c = Configuracoes().WebServices().UFCodigo();
        if (c == 26 || c == 35 || c == 50 || c == 51)
            return QStringLiteral("SVC-RS");
        if ((c >= 11 && c <= 17) || (c >= 21 && c <= 25) || (c >= 27 && c <= 29) || (c >= 31 && c <= 33) ||
            (c >= 41 && c <= 43) || c == 52 || c == 53)
            return QStringLiteral("SVC-SP");
        return QString();
    }
    default:
        return Configuracoes().WebServices().UF();
    }
}

void TOrtaCTe::LerServicoDeParams(TLayOutCTe layout, double& versao, QString& url) {
    versao = dfeConversaoCTe::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF());
    url.clear();
    TOrtaDFe::LerServicoDeParams(GetNomeModeloDFe(), GetUFFormaEmissao(),
                                 Configuracoes().WebServices().Ambiente,
                                 dfeConversaoCTe::LayOutToServico(layout), versao, url);
}

QString TOrtaCTe::LerVersaoDeParams(TLayOutCTe layout) {
    const double v = TOrtaDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), Configuracoes().WebServices().UF(), Configuracoes().WebServices().Ambiente,
        dfeConversaoCTe::LayOutToServico(layout),
        dfeConversaoCTe::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF()));
    return ortaga::Decimal<2>::fromDouble(v).toString();
}

QString TOrtaCTe::GetURLConsulta(int cUF, TOrtaTipoAmbiente ambiente) {
    return LerURLDeParams(QStringLiteral("CTe"), dfeConversao::CUFtoUF(cUF), ambiente,
                          QStringLiteral("URL-ConsultaCTe"), 0);
}

QString TOrtaCTe::GetURLQRCode(int cUF, TOrtaTipoAmbiente ambiente, TOrtaTipoEmissao tpEmis,
                               const QString& chave) {
    // The address of the state's section ("URL-QRCode"); a table without it leaves URLQRCode. Looked up
    // quietly: a document is signed also where the table names no QR-code address.
    QString url;
    try {
        LerParamsIni(true);
        double versao = 0;
        url = LerServicoChaveDeParams(
            QStringLiteral("CTe_") + dfeConversao::CUFtoUF(cUF) + QLatin1Char('_') +
                (ambiente == TOrtaTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H')),
            QStringLiteral("URL-QRCode"), versao);
    } catch (const EOrtaDFeException&) {
        url.clear();
    }
    if (url.isEmpty())
        url = URLQRCode;
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    const QString digitos = OrtaUtil::OnlyNumber(chave);
    QString parametros =
        QStringLiteral("chCTe=") + digitos + QStringLiteral("&tpAmb=") + dfeConversao::TpAmbToStr(ambiente);
    if (tpEmis == TOrtaTipoEmissao::teDPEC || tpEmis == TOrtaTipoEmissao::teFSDA) {
        SSL().CarregarCertificadoSeNecessario();
        const QByteArray assinatura =
            SSL().CalcHash(digitos.toLatin1(), TSSLDgst::dgstSHA1, true, TSSLHashOutput::outBase64).trimmed();
        parametros += QStringLiteral("&sign=") + QString::fromLatin1(assinatura);
    }
    return url + parametros;
}

QString TOrtaCTe::GetURLQRCode(const TCTe& cte) {
    return GetURLQRCode(cte.ide.cUF, cte.ide.tpAmb, cte.ide.tpEmis, cte.infCTe.Id);
}

bool TOrtaCTe::GerarDigito_Contingencia(int& digito, const QString& chave) {
    static const char kPesos[] = "43298765432987654329876543298765432";
    digito = 0;
    if (chave.size() != 35)
        return false;
    int soma = 0;
    for (int i = 0; i < 35; ++i) {
        const QChar c = chave.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        soma += (c.unicode() - '0') * (kPesos[i] - '0');
    }
    const int r = soma % 11;
    digito = (r == 0 || r == 1) ? 0 : 11 - r;
    return true;
}

QString TOrtaCTe::GerarChaveContingencia(const TCTe& cte) const {
    const TEndereco* endereco = nullptr;
    const QString* documento = nullptr;
    if (cte.ide.modelo == 67) {
        endereco = &cte.toma.enderToma;
        documento = &cte.toma.CNPJCPF;
    } else if (!cte.ide.toma4.CNPJCPF.isEmpty()) {
        endereco = &cte.ide.toma4.enderToma;
        documento = &cte.ide.toma4.CNPJCPF;
    } else {
        switch (cte.ide.toma03.Toma) {
        case TpcteTomador::tmRemetente:
            endereco = &cte.rem.enderReme;
            documento = &cte.rem.CNPJCPF;
            break;
        case TpcteTomador::tmExpedidor:
            endereco = &cte.exped.enderExped;
            documento = &cte.exped.CNPJCPF;
            break;
        case TpcteTomador::tmRecebedor:
            endereco = &cte.receb.enderReceb;
            documento = &cte.receb.CNPJCPF;
            break;
        case TpcteTomador::tmDestinatario:
            endereco = &cte.dest.enderDest;
            documento = &cte.dest.CNPJCPF;
            break;
        case TpcteTomador::tmOutros:
            break;
        }
    }
    const bool exterior = endereco && endereco->UF.trimmed().toUpper() == QLatin1String("EX");
    QString chave;
    if (endereco)
        chave += exterior ? QStringLiteral("99") : QString::number(endereco->cMun).left(2);
    switch (cte.ide.tpEmis) {
    case TOrtaTipoEmissao::teContingencia:
    case TOrtaTipoEmissao::teDPEC:
        chave += QLatin1Char('2');
        break;
    case TOrtaTipoEmissao::teFSDA:
        chave += QLatin1Char('5');
        break;
    default:
        chave += QLatin1Char('0');
    }
    if (endereco)
        chave += exterior ? QString(14, QLatin1Char('0'))
                          : OrtaUtil::OnlyNumber(*documento).rightJustified(14, QLatin1Char('0'));
    chave += OrtaUtil::OnlyNumber(cte.vPrest.vTPrest.toString(2)).rightJustified(14, QLatin1Char('0'));
    chave += cte.imp.ICMS.ICMS00.vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += QStringLiteral("%1").arg(cte.ide.dhEmi.date().day(), 2, 10, QLatin1Char('0'));
    int digito = 0;
    GerarDigito_Contingencia(digito, chave);
    return chave + QString::number(digito);
}

} // namespace ortaga::fiscal::cte

// HTTPS back end over the program's HTTP client: TLS 1.2 or later, server certificate and host name checked
// against the configured trust store, the taxpayer's certificate as client certificate.

#include "DFeSSL.h"

#include "ClienteHttp.h"

#include <atomic>

namespace ortaga::fiscal {

namespace {

class TDFeHttp : public TDFeSSLHttpClass {
public:
    TDFeHttp(TDFeSSL& ssl, std::shared_ptr<ortaga::http::ClienteHttp> cliente)
        : TDFeSSLHttpClass(ssl), m_cliente(std::move(cliente)) {}
    const char* ClassName() const override { return "TDFeHttpCurl"; }

    std::unique_ptr<TDFeSSLHttpClass> Clone() const override {
        auto c = std::make_unique<TDFeHttp>(FpDFeSSL, m_cliente);
        c->m_opcoes = lerOpcoes();
        c->m_fixa = true; // a send thread works on its own copy, never on the facade
        return c;
    }

    QString GetLastErrorDesc() const override { return m_erro; }

    void Abortar() override { m_abortar = true; }

    void Execute() override {
        ConfigConnection();
        m_erro.clear();
        m_abortar = false;
        if (!m_fixa)
            m_opcoes = lerOpcoes();
        if (FpDFeSSL.SSLType != TSSLType::LT_all && FpDFeSSL.SSLType != TSSLType::LT_TLSv1_2 &&
            FpDFeSSL.SSLType != TSSLType::LT_TLSv1_3) {
            static const char* nomes[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                          "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
            // Versions before TLS 1.2 are refused: the tax authorities require 1.2 or later.
            m_erro = QStringLiteral("O envio seguro não suporta %1: use TLS 1.2 ou posterior.")
                         .arg(QLatin1String(nomes[int(FpDFeSSL.SSLType)]));
            throw EOrtaDFeException(m_erro);
        }
        ortaga::http::Pedido pedido;
        pedido.url = URL;
        pedido.metodo = Method == QLatin1String("POST") ? "POST" : "GET";
        pedido.corpo = DataReq;
        pedido.cancelar = &m_abortar;
        pedido.cabecalhos.append({"Content-Type", MimeType.toUtf8()});
        if (!SoapAction.isEmpty())
            pedido.cabecalhos.append({"SOAPAction", QStringLiteral("\"%1\"").arg(SoapAction).toUtf8()});
        pedido.cabecalhos.append({"Expect", QByteArray()});
        for (const QString& h : std::as_const(HeaderReq)) {
            const qsizetype p = h.indexOf(QLatin1Char(':'));
            pedido.cabecalhos.append(
                {h.left(p).trimmed().toUtf8(), p < 0 ? QByteArray() : h.mid(p + 1).trimmed().toUtf8()});
        }
        try {
            const ortaga::http::Resposta r = m_cliente->enviar(pedido, m_opcoes);
            HTTPResultCode = r.status;
            DataResp = r.corpo;
            for (const QByteArray& linha : r.cabecalhos)
                HeaderResp << QString::fromLatin1(linha);
        } catch (const ortaga::http::Erro& e) {
            // 10060 is the number the fiscal layer has always reported for a time-out.
            InternalErrorCode = e.tipo() == ortaga::http::Erro::Tipo::TempoEsgotado ? 10060 : e.codigo();
            m_erro = e.mensagem() + QStringLiteral(" (") + e.detalhe() + QLatin1Char(')');
            throw EOrtaDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3\r\n")
                                        .arg(InternalErrorCode)
                                        .arg(HTTPResultCode)
                                        .arg(URL) +
                                    m_erro);
        }
    }

private:
    ortaga::http::Opcoes lerOpcoes() const {
        ortaga::http::Opcoes o;
        if (FpDFeSSL.UseCertificateHTTP) {
            o.certificado.certificadoPem = FpDFeSSL.SSLCryptClass().CertificadoPEM();
            o.certificado.chavePem = FpDFeSSL.SSLCryptClass().ChavePrivadaPEM();
            if (o.certificado.chavePem.isEmpty())
                o.certificado.chaveToken = FpDFeSSL.SSLCryptClass().ChaveToken();
        }
        o.autoridades = FpDFeSSL.ArquivoCA;
        o.tempoConexaoMs = FpDFeSSL.TimeOut;
        o.tempoLimiteMs = FpDFeSSL.TimeOut;
        o.versaoMinima = FpDFeSSL.SSLType == TSSLType::LT_TLSv1_3 ? ortaga::http::VersaoTls::Tls13
                                                                  : ortaga::http::VersaoTls::Tls12;
        // The services table has always been allowed to name plain addresses.
        o.permitirHttp = true;
        o.proxy = {FpDFeSSL.ProxyHost, FpDFeSSL.ProxyPort, FpDFeSSL.ProxyUser, FpDFeSSL.ProxyPass};
        o.respostaMaxima = kRespostaMaximaDFe;
        // One handshake per authority and certificate, not per send; a document never goes out twice
        // because a kept connection dropped.
        o.manterConexao = true;
        o.enviarUmaVez = true;
        return o;
    }

    std::shared_ptr<ortaga::http::ClienteHttp> m_cliente;
    ortaga::http::Opcoes m_opcoes;
    bool m_fixa = false;
    std::atomic<bool> m_abortar{false};
    QString m_erro;
};

} // namespace

std::unique_ptr<TDFeSSLHttpClass> CriarDFeHttp(TDFeSSL& ssl,
                                               std::shared_ptr<ortaga::http::ClienteHttp> cliente) {
    return std::make_unique<TDFeHttp>(ssl, cliente ? std::move(cliente) : ortaga::http::clientePadrao());
}

} // namespace ortaga::fiscal

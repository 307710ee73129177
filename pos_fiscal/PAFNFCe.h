#pragma once

#include "Conexao.h"
#include "OrtaPAF.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace ortaga::fiscal {
class TDFeSSL;
}

// The PAF-NFC-e files of the fiscal menu: the register file ("Arq_RegistrosPAF_<ddmmyyyy>_<ddmmyyyy>.txt":
// U1, A2, P1/P2, E1/E2, S2/S3, J1/J2, each row checked against its digest) and the file of sales identified
// by CPF/CNPJ ("Arq_SaidasIdentCPFCNPJ_<mmyyyy>.txt": Z1-Z4), written into the program's "PAF-NFC-e" folder,
// closed by the EAD line and each carried by its menuFiscal XML signed with the company's certificate.
namespace ortaga::pos_fiscal {

// What the installation supplies (the [PAF] section of Configuracoes.ini, never the database): the
// software house's identification, the PAF program's registered name and the file holding the EAD
// private key (readable only by its owner).
struct InstalacaoPAF {
    QString cnpj, razaoSocial, endereco, complemento, telefone, contato, uf, ie, im;
    QString nomePAF = QStringLiteral("QUIBO PDV");
    QString arquivoChaveEAD; // empty: "paf-ead.pem" in the program folder
};
InstalacaoPAF lerInstalacaoPAF();

// What the fiscal menu reads of the company's fiscal settings: the environment of its NFC-e and its
// certificate (the password decrypted, for the signer only).
struct ConfiguracaoPAF {
    int ambiente = 0;
    QString certificado, senha, serie;
    bool temCertificado() const { return !certificado.trimmed().isEmpty() || !serie.trimmed().isEmpty(); }
};
ConfiguracaoPAF lerConfiguracaoPAF(const Conexao& conexao, int empresa);

class TPAFNFCe {
public:
    TPAFNFCe(Conexao& conexao, InstalacaoPAF instalacao);
    ~TPAFNFCe();

    int Empresa = 0;
    QString Versao;
    int Ambiente = 0; // NFCE_MASTER.AMBIENTE of the rows listed
    QString SerieCertificado;
    QString ArqCertificadoPFX;
    QString SenhaCertificadoPFX;
    QString DirLOG;
    // The PAF folder (empty: "PAF-NFC-e" in the program folder).
    QString Pasta;
    // The moment the files are made (the stock rows' date, the XML's date and time).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    const QString& Erros() const { return m_erros; }
    const QString& Arquivo() const { return m_arquivo; }
    const QString& XML() const { return m_xml; }

    // Folder and certificate set up; false with the reason in Erros().
    bool Configurar();
    // The register file of the period; `produtos` limits the stock rows (E2) to those products (empty: all
    // of them). False with the reason in Erros(); never raises.
    bool GerarRegistrosPAF(const QList<int>& produtos, const QDate& fim, const QDate& inicio);
    // The CPF/CNPJ file of the period: one Z4 per CPF or CNPJ with its total of the period (only `cpfCnpj`
    // when given). False with the reason in Erros(); never raises.
    bool GerarSaidasIdentCPFCNPJ(const QString& cpfCnpj, const QDate& fim, const QDate& inicio);
    // The signed menuFiscal XML of a text file, saved beside it as its name + ".xml".
    bool AssinarArquivoXML(const QString& arquivo, int numero);

    // The writer's records as last filled (tests look at them).
    const TOrtaPAF& Escritor() const { return m_paf; }

private:
    RegistroPAF identificacao(const QString& tipo);
    void registrosA2(const QDate& inicio, const QDate& fim);
    void registrosP2E2(const QList<int>& produtos);
    void registrosS2S3();
    void registrosJ1J2(const QDate& inicio, const QDate& fim);

    Conexao& m_conexao;
    InstalacaoPAF m_inst;
    TOrtaPAF m_paf;
    TOrtaPAFNFCe m_xmlPaf;
    std::unique_ptr<fiscal::TDFeSSL> m_ssl;
    QString m_erros, m_arquivo, m_xml;
    QString m_cnpj;
};

} // namespace ortaga::pos_fiscal

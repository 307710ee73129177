#include "OrtaNFeConfiguracoes.h"

#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QDir>

namespace ortaga::fiscal::nfe {

namespace {

// Without an owner the core tree builds its plain branches before this class can supply its own.
TOrtaDFe* exigirDono(TOrtaDFe* owner) {
    if (!owner)
        throw EOrtaDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TOrtaDFe"));
    return owner;
}

} // namespace

void TGeralConfNFe::SetModeloDF(TpcnModeloDF value) {
    m_modeloDF = value;
    m_modeloDFCodigo = dfeConversaoNFe::ModeloDFToStr(value).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& value) {
    if (value == m_idCSC)
        return;
    bool ok = false;
    const qlonglong numero = value.trimmed().toLongLong(&ok);
    m_idCSC = OrtaUtil::PadLeft(QString::number(ok && numero >= 0 ? numero : 0), 6).left(6);
}

void TGeralConfNFe::SetCSC(const QString& value) {
    if (value == CSC())
        return;
    m_csc.set(value.trimmed().toUtf8());
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime& Data, const QString& CNPJ, const QString& IE,
                                     int Modelo) {
    QString descricao;
    switch (Modelo) {
    case 0:
        descricao = m_tree.NomeModeloDono();
        if (descricao.isEmpty())
            descricao = QStringLiteral("NFe");
        break;
    case 55:
        descricao = QStringLiteral("NFe");
        break;
    case 65:
        descricao = QStringLiteral("NFCe");
        break;
    default:
        break;
    }
    return GetPath(PathNFe, descricao, CNPJ, IE, Data, descricao);
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ, const QString& IE, const QString& AModelo) {
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, QDateTime(), AModelo);
}

QString TArquivosConfNFe::GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        const QDateTime& Data) {
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data);
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += dfeConversao::TpEventoToDescStr(tipoEvento);
        QDir().mkpath(pasta);
    }
    return pasta;
}

TConfiguracoesNFe::TConfiguracoesNFe(TOrtaDFe* owner) : TConfiguracoes(exigirDono(owner)) {
    CriarSecoes();
    WebServices().ResourceName = QStringLiteral("OrtaNFeServicos");
}

} // namespace ortaga::fiscal::nfe

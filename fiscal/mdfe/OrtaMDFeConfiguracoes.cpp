#include "OrtaMDFeConfiguracoes.h"

#include "xml/dfeConversao.h"

#include <QDir>

namespace ortaga::fiscal::mdfe {

namespace {

// Without an owner the core tree builds its plain branches before this class can supply its own.
TOrtaDFe* exigirDono(TOrtaDFe* owner) {
    if (!owner)
        throw EOrtaDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TOrtaDFe"));
    return owner;
}

} // namespace

TConfiguracoesMDFe::TConfiguracoesMDFe(TOrtaDFe* owner) : TConfiguracoes(exigirDono(owner)) {
    CriarSecoes();
    WebServices().ResourceName = QStringLiteral("OrtaMDFeServicos");
}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime& data, const QString& cnpj, const QString& ie) {
    return GetPath(PathMDFe, QStringLiteral("MDFe"), cnpj, ie, data, QStringLiteral("MDFe"));
}

QString TArquivosConfMDFe::GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& cnpj, const QString& ie,
                                         const QDateTime& data) {
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data);
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += dfeConversao::TpEventoToDescStr(tipoEvento);
        QDir().mkpath(pasta);
    }
    return pasta;
}

} // namespace ortaga::fiscal::mdfe

#include "Boleto.h"
#include "BancosCobranca.h"

#include <QRegularExpression>

namespace ortaga::boleto {

LayoutRemessa layoutDe(const QString& cnab) {
    return cnab == QLatin1String("CNAB 400") ? LayoutRemessa::Cnab400 : LayoutRemessa::Cnab240;
}

QString BancoCobranca::agenciaCodigo(const Cedente& c) const {
    QString s = c.agencia;
    if (!c.agenciaDigito.isEmpty())
        s += QLatin1Char('-') + c.agenciaDigito;
    s += QStringLiteral(" / ") + c.conta;
    if (!c.contaDigito.isEmpty())
        s += QLatin1Char('-') + c.contaDigito;
    return s;
}

QString BancoCobranca::numeroComDigito() const {
    const QString n = QStringLiteral("%1").arg(numero(), 3, 10, QLatin1Char('0'));
    const int d = 11 - restoModulo11(n);
    return n + QLatin1Char('-') + QString::number(d >= 10 ? 0 : d);
}

QByteArray BancoCobranca::remessa240(const Remessa&) const {
    throw ErroBoleto(QStringLiteral("O banco %1 não gera remessa CNAB 240 neste sistema.").arg(nome()));
}

QByteArray BancoCobranca::remessa400(const Remessa&) const {
    throw ErroBoleto(QStringLiteral("O banco %1 não gera remessa CNAB 400 neste sistema.").arg(nome()));
}

QByteArray gerarRemessa(const BancoCobranca& banco, const Remessa& remessa) {
    if (remessa.titulos.isEmpty())
        throw ErroBoleto(QStringLiteral("Remessa sem títulos."));
    return remessa.layout == LayoutRemessa::Cnab400 ? banco.remessa400(remessa) : banco.remessa240(remessa);
}

QString nomeArquivoRemessa(const Remessa& remessa) {
    return QStringLiteral("CB%1%2.REM")
        .arg(remessa.geracao.date().toString(QStringLiteral("ddMM")))
        .arg(remessa.sequencia, 6, 10, QLatin1Char('0'));
}

QChar tipoInscricao(const QString& cnpjCpf) {
    if (cnpjCpf.size() == 11)
        return QLatin1Char('1');
    if (cnpjCpf.size() == 14)
        return QLatin1Char('2');
    throw ErroBoleto(QStringLiteral("CPF/CNPJ inválido: %1").arg(cnpjCpf));
}

const QStringList& tiposCobranca() {
    static const QStringList tipos = {"cobNenhum",
                                      "cobBancoDoBrasil",
                                      "cobSantander",
                                      "cobCaixaEconomica",
                                      "cobCaixaSicob",
                                      "cobBradesco",
                                      "cobItau",
                                      "cobBancoMercantil",
                                      "cobSicred",
                                      "cobBancoob",
                                      "cobBanrisul",
                                      "cobBanestes",
                                      "cobHSBC",
                                      "cobBancoDoNordeste",
                                      "cobBRB",
                                      "cobBicBanco",
                                      "cobBradescoSICOOB",
                                      "cobBancoSafra",
                                      "cobSafraBradesco",
                                      "cobBancoCECRED",
                                      "cobBancoDaAmazonia",
                                      "cobBancoDoBrasilSICOOB",
                                      "cobUniprime",
                                      "cobUnicredRS",
                                      "cobBanese",
                                      "cobCrediSIS",
                                      "cobUnicredES",
                                      "cobBancoCresolSCRS",
                                      "cobCitiBank",
                                      "cobBancoABCBrasil",
                                      "cobDaycoval",
                                      "cobUniprimeNortePR",
                                      "cobBancoPine",
                                      "cobBancoPineBradesco",
                                      "cobUnicredSC",
                                      "cobBancoAlfa",
                                      "cobBancoDoBrasilAPI",
                                      "cobBancoDoBrasilWS",
                                      "cobBancoCresol",
                                      "cobMoneyPlus",
                                      "cobBancoC6",
                                      "cobBancoRendimento",
                                      "cobBancoInter",
                                      "cobBancoSofisaSantander",
                                      "cobBS2",
                                      "cobPenseBankAPI",
                                      "cobBTGPactual",
                                      "cobBancoOriginal",
                                      "cobBancoVotorantim",
                                      "cobBancoPefisa",
                                      "cobBancoFibra",
                                      "cobBancoSofisaItau",
                                      "cobBancoIndustrialBrasil",
                                      "cobBancoAthenaBradesco",
                                      "cobBancoQITechSCD",
                                      "cobBancoUY3",
                                      "cobBancoBocomBBM",
                                      "cobBancoSicoob",
                                      "cobBancoSisprime",
                                      "cobBancoAilos",
                                      "cobBancoCora",
                                      "cobBancoSulcredi",
                                      "cobBancoCredisan",
                                      "cobBancoSofisa",
                                      "cobBancoVortx",
                                      "cobBancoAsaas"};
    return tipos;
}

std::unique_ptr<BancoCobranca> bancoDoTipo(const QString& tipo) {
    // The Banco do Brasil's own-number and file rules cover its web-service collection types too.
    if (tipo == QLatin1String("cobBancoDoBrasil") || tipo == QLatin1String("cobBancoDoBrasilAPI") ||
        tipo == QLatin1String("cobBancoDoBrasilWS"))
        return std::make_unique<BancoDoBrasil>();
    if (tipo == QLatin1String("cobBradesco"))
        return std::make_unique<Bradesco>();
    if (tipo.trimmed().isEmpty() || tipo == QLatin1String("cobNenhum"))
        throw ErroBoleto(QStringLiteral("Tipo de cobrança não informado na configuração da cobrança."));
    throw ErroBoleto(
        QStringLiteral("Tipo de cobrança %1 não é suportado. Use cobBancoDoBrasil ou cobBradesco.")
            .arg(tipo));
}

bool tipoSuportado(const QString& tipo) {
    try {
        bancoDoTipo(tipo);
        return true;
    } catch (const ErroBoleto&) {
        return false;
    }
}

int modulo10(const QString& digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int p = digitos.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int restoModulo11(const QString& digitos, int base) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == base ? 2 : peso + 1;
    }
    return soma % 11;
}

int digitoCodigoBarras(const QString& digitos43) {
    const int d = 11 - restoModulo11(digitos43);
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

int fatorVencimento(const QDate& vencimento) {
    static const QDate base(1997, 10, 7);
    if (!vencimento.isValid() || vencimento < QDate(2000, 7, 3))
        throw ErroBoleto(QStringLiteral("Data de vencimento inválida para o boleto: %1")
                             .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    qint64 fator = base.daysTo(vencimento);
    while (fator > 9999)
        fator -= 9000;
    return static_cast<int>(fator);
}

namespace {

bool soDigitos(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*$"));
    return re.match(s).hasMatch();
}

} // namespace

QString codigoBarras(const BancoCobranca& banco, const Cedente& cedente, const Titulo& titulo) {
    if (titulo.valor < Currency())
        throw ErroBoleto(QStringLiteral("Valor do boleto negativo."));
    const std::int64_t centavos = titulo.valor.rounded(2).raw() / 100;
    if (centavos > 9999999999LL)
        throw ErroBoleto(QStringLiteral("Valor do boleto acima do que o código de barras comporta."));
    const QString livre = banco.campoLivre(cedente, titulo);
    if (livre.size() != 25 || !soDigitos(livre))
        throw ErroBoleto(QStringLiteral("Campo livre do código de barras inválido: %1").arg(livre));
    const QString semDigito =
        QStringLiteral("%1").arg(banco.numero(), 3, 10, QLatin1Char('0')) + QLatin1Char('9') +
        QStringLiteral("%1").arg(fatorVencimento(titulo.vencimento), 4, 10, QLatin1Char('0')) +
        QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + livre;
    return semDigito.left(4) + QString::number(digitoCodigoBarras(semDigito)) + semDigito.mid(4);
}

QString linhaDigitavel(const QString& cb) {
    if (cb.size() != 44 || !soDigitos(cb))
        throw ErroBoleto(QStringLiteral("Código de barras inválido: %1").arg(cb));
    const QString c1 = cb.left(4) + cb.mid(19, 5);
    const QString c2 = cb.mid(24, 10);
    const QString c3 = cb.mid(34, 10);
    const auto campo = [](const QString& c) {
        const QString d = c + QString::number(modulo10(c));
        return d.left(5) + QLatin1Char('.') + d.mid(5);
    };
    return campo(c1) + QLatin1Char(' ') + campo(c2) + QLatin1Char(' ') + campo(c3) + QLatin1Char(' ') +
           cb.mid(4, 1) + QLatin1Char(' ') + cb.mid(5, 14);
}

QString textoCampo(const QString& texto, int tamanho) {
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(tamanho);
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar u = c.toUpper();
        r += (u.unicode() >= 0x20 && u.unicode() < 0x7f) ? u : QLatin1Char(' ');
        if (r.size() == tamanho)
            break;
    }
    return r.leftJustified(tamanho, QLatin1Char(' '));
}

QString numeroCampo(const QString& digitos, int tamanho, const QString& campo) {
    QString d = digitos.trimmed();
    if (!soDigitos(d))
        throw ErroBoleto(QStringLiteral("%1 deve ter só dígitos: %2").arg(campo, digitos));
    while (d.size() > tamanho && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() > tamanho)
        throw ErroBoleto(QStringLiteral("%1 excede %2 dígitos: %3").arg(campo).arg(tamanho).arg(digitos));
    return d.rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace ortaga::boleto

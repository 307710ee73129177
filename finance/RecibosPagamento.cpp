/*
 * Turns amounts into Portuguese words, lays out a receipt for the receipt printer and stores
 * receipts in RECIBO. valorPorExtenso() cuts the integer part into groups of three digits, has
 * grupo() word each one and adds the cents; Recibo::extenso() passes the result on to the printed
 * text. In Recibos, listar() builds the one query for reading receipts, and ler() reuses it with a
 * code as search text. A new receipt gets its key in novo() but reaches the table only through
 * gravar(), which runs validar() first.
 */
#include "RecibosPagamento.h"

#include "Erro.h"
#include "Numerador.h"
#include "OrtaTagProcessor.h"

#include <array>

namespace ortaga::financeiro {

namespace {

// Indexed by the number itself, 0 to 19, so 15 gives "quinze". The order of the entries is the
// logic here.
const std::array<const char*, 20> kUnidades = {
    "",    "um",   "dois", "três",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit. Entries 0 and 1 are blank because numbers below 20 come whole from
// kUnidades.
const std::array<const char*, 10> kDezenas = {"",          "",         "vinte",   "trinta",  "quarenta",
                                              "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// Indexed by the hundreds digit. "cento" serves 101 to 199; exactly 100 is handled in grupo().
const std::array<const char*, 10> kCentenas = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Indexed by the group's position from the right: 0 units, 1 thousands, 2 millions. Five entries
// cover the 15 digits that the length test in valorPorExtenso() lets through.
const std::array<const char*, 5> kEscalaSingular = {"", "mil", "milhão", "bilhão", "trilhão"};
const std::array<const char*, 5> kEscalaPlural = {"", "mil", "milhões", "bilhões", "trilhões"};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Words of 1 to 999.
QString grupo(int g) {
    // Only the exact hundred is "cem"; 101 goes on to become "cento e um".
    if (g == 100)
        return QStringLiteral("cem");
    QStringList partes;
    // 234 splits into h = 2, r = 34 and un = 4, which gives "duzentos e trinta e quatro".
    const int h = g / 100, r = g % 100, un = r % 10;
    if (h > 0)
        partes << u(kCentenas[h]);
    if (r >= 20) {
        partes << u(kDezenas[r / 10]);
        if (un > 0)
            partes << u(kUnidades[un]);
    } else if (r > 0) {
        partes << u(kUnidades[r]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Expects 1 to 99; the caller leaves out zero cents.
QString centavos(int c) {
    if (c == 1)
        return QStringLiteral("um centavo");
    // The inner choice drops the units word for round tens: 30 gives "trinta centavos", 21 gives
    // "vinte e um centavos".
    if (c >= 20)
        return u(kDezenas[c / 10]) + (c % 10 ? QStringLiteral(" e ") + u(kUnidades[c % 10]) : QString()) +
               QStringLiteral(" centavos");
    return u(kUnidades[c]) + QStringLiteral(" centavos");
}

QString apenasLinha(const QString& s) {
    return pos::OrtaEscaparTags(s);
}

} // namespace

QString valorPorExtenso(Currency valor) {
    if (valor.isZero())
        return QStringLiteral("zero");
    // The sign is worded once and the rest runs on the positive value, so the divisions and
    // remainders below never meet a negative number.
    if (valor < Currency())
        return QStringLiteral("menos ") + valorPorExtenso(-valor);
    const std::int64_t raw = valor.raw(); // four decimal places
    // 12.3456 has raw 123456, so n = 12 and fracao = 3456. That makes 34 cents with a rest of 56,
    // which rounds up to 35.
    const std::int64_t n = raw / 10000;
    const std::int64_t fracao = raw % 10000; // hundredths of a cent
    if (QString::number(n).size() >= 16)
        return QStringLiteral("Erro: valor superior a 999 trilhões.");
    // Cents rounded to the nearest, ties to the even cent.
    std::int64_t c = fracao / 100;
    const std::int64_t resto = fracao % 100;
    // On an exact half only an odd cent moves up: 0.1250 stays at 12 cents, 0.1350 becomes 14.
    if (resto > 50 || (resto == 50 && c % 2 == 1))
        ++c;
    std::int64_t inteiro = n;
    // Rounding can fill the cents: 1.9950 gives 99, then 100, which is carried into the integer
    // part and reads "dois reais".
    if (c == 100) {
        inteiro += 1;
        c = 0;
    }
    const QString texto = QString::number(inteiro);
    QString r;
    bool perto = false;
    int posicao = 0;
    // Walks from the right, so 1234567 is taken as "567", "234" and "1". Each group's words go in
    // front of those already found, which is why r is built backwards.
    for (qsizetype fim = texto.size(); fim > 0; fim -= 3, ++posicao) {
        const qsizetype inicio = std::max<qsizetype>(0, fim - 3);
        const QString g = texto.mid(inicio, fim - inicio);
        const int valorGrupo = g.toInt();
        // A group of zeros adds no words, but the position still advances, so the groups to its
        // left keep their right scale.
        if (valorGrupo != 0) {
            QString palavras = grupo(valorGrupo);
            if (posicao > 0)
                palavras +=
                    QLatin1Char(' ') + u(valorGrupo == 1 ? kEscalaSingular[posicao] : kEscalaPlural[posicao]);
            r = r.isEmpty() ? palavras : palavras + QStringLiteral(", ") + r;
        }
        // Notes whether the thousands or units group gave words. It decides between "um milhão de
        // reais" for 1000000 and "um milhão, um mil reais" for 1001000.
        if (posicao <= 1 && !r.isEmpty())
            perto = true;
    }
    // With no integer part r is empty and the currency name is left out, so 0.50 reads just
    // "cinquenta centavos".
    if (!r.isEmpty())
        r += inteiro == 1 ? QStringLiteral(" real")
             : perto      ? QStringLiteral(" reais")
                          : QStringLiteral(" de reais");
    if (c != 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        r += centavos(static_cast<int>(c));
    }
    return r;
}

QString Recibo::extenso() const {
    return valorPorExtenso(valor).toUpper().left(200);
}

QString textoReciboBobina(const Recibo& r, const EmpresaRecibo& e, const QDate& hoje) {
    const auto esc = [](const QString& s) { return apenasLinha(s); };
    QStringList l;
    // The name is cut before escaping, so the cut can't fall inside an escaped tag. The tags
    // themselves are added outside esc(), otherwise they would be printed as text.
    l << QStringLiteral("<N>") + esc(e.fantasia.left(44)) + QStringLiteral("</n>");
    l << esc(e.endereco) + QLatin1Char(',') + esc(e.numero);
    l << esc(e.bairro.trimmed()) + QStringLiteral(" - ") + esc(e.cidade.trimmed()) + QLatin1Char('-') +
             esc(e.uf.trimmed());
    l << QStringLiteral("Fone: ") + esc(e.fone.trimmed());
    l << QStringLiteral("</linha_simples>");
    // Pads the number to four digits, so 57 prints as "0057"; a longer number prints in full.
    l << QStringLiteral("<N><ce>*** RECIBO No. ") +
             QStringLiteral("%1").arg(r.codigo, 4, 10, QLatin1Char('0')) + QStringLiteral(" ***</CE></n>");
    l << QString();
    l << QStringLiteral("<N><ad>VALOR R$") + r.valor.rounded(2).toBrazilian(2) +
             QStringLiteral(" ***</AD></n>");
    l << QString();
    l << QStringLiteral("Recebi de ") + esc(r.nominal);
    l << QStringLiteral("A quantia de ") + esc(r.extenso());
    // The two parts are joined with nothing between them, so a space has to come from the texts.
    l << QStringLiteral("Referente a ") + esc(r.referente1) + esc(r.referente2);
    l << QString();
    l << esc(e.cidade) + QLatin1Char('-') + esc(e.uf) + QLatin1Char(',') +
             hoje.toString(QStringLiteral("dd/MM/yyyy"));
    l << QString();
    l << QStringLiteral("Assinatura:");
    l << QString();
    l << QStringLiteral("<ce><<Obrigado Pela Preferencia>></CE>");
    l << QStringLiteral("</corte>");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Without a session the company stays fixed; m_sessao remains null and empresaAtual() falls back
// to m_empresa.
Recibos::Recibos(Conexao& conexao, int empresa) : m_conexao(conexao), m_empresa(empresa) {}

// Keeps the session's address instead of copying its company, so a company changed in the session
// applies from the next call.
Recibos::Recibos(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(&sessao) {}

QList<Recibo> Recibos::listar(const FiltroRecibos& f) {
    // Only these fragments reach the text of the query; every typed value is a parameter.
    static const char* const ordens[] = {" ORDER BY CODIGO", " ORDER BY DATA_EMISSAO", " ORDER BY NOMINAL",
                                         " ORDER BY VALOR"};
    // The column also indexes ordens below, so an unknown number falls back to 0 instead of
    // reading past the array.
    const int coluna = f.coluna >= 0 && f.coluna <= 3 ? f.coluna : 0;
    QString sql =
        QStringLiteral("SELECT CODIGO, FKEMPRESA, DATA_EMISSAO, NOMINAL, REFERENTE1, REFERENTE2, VALOR, "
                       "SITUACAO FROM RECIBO WHERE FKEMPRESA = :ID");
    Parametros p{{QStringLiteral(":ID"), empresaAtual()}};
    const QString t = f.texto.trimmed();
    switch (coluna) {
    case 0: {
        bool ok = false;
        const qlonglong codigo = t.toLongLong(&ok);
        // The text must be a whole number that fits a 32-bit integer key. Any other text adds no
        // condition and the company's full list comes back.
        if (!t.isEmpty() && ok && codigo >= 0 && codigo <= 2147483647) {
            sql += QStringLiteral(" AND CODIGO = :T");
            p.emplace_back(QStringLiteral(":T"), codigo);
        }
        break;
    }
    case 1:
        // Both ends of the period are included, and the search text is ignored for this column.
        sql += QStringLiteral(" AND DATA_EMISSAO >= :INICIO AND DATA_EMISSAO <= :FIM");
        p.emplace_back(QStringLiteral(":INICIO"), f.inicio);
        p.emplace_back(QStringLiteral(":FIM"), f.fim);
        break;
    case 2:
        if (!t.isEmpty()) {
            sql += QStringLiteral(" AND NOMINAL LIKE :T ESCAPE '\\'");
            QString padrao = t;
            // The backslash is doubled first; done later, it would also double those just put
            // before % and _. A typed "50%" thus looks for the literal sign, and only the % added
            // below acts as a wildcard.
            padrao.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"));
            p.emplace_back(QStringLiteral(":T"), (f.pesquisaPorParte ? QStringLiteral("%") : QString()) +
                                                     padrao + QLatin1Char('%'));
        }
        break;
    case 3:
        if (!t.isEmpty()) {
            QString numero = t;
            // Typed in the Brazilian way, "1.234,50" becomes "1234.50" for the parser. The result
            // is a lower limit: receipts of that value or more are listed.
            numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            try {
                if (const auto v = Currency::parse(numero)) {
                    sql += QStringLiteral(" AND VALOR >= :T");
                    p.emplace_back(QStringLiteral(":T"), v->toString(2));
                }
            } catch (const std::exception&) {
                // a number beyond range filters nothing
            }
        }
        break;
    }
    sql += QLatin1String(ordens[coluna]) + (f.descendente ? QStringLiteral(" DESC") : QString());
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<Recibo> r;
    while (c.proximo()) {
        Recibo x;
        x.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        x.empresa = static_cast<int>(c.inteiro(QStringLiteral("FKEMPRESA")));
        x.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        x.nominal = c.texto(QStringLiteral("NOMINAL"));
        x.referente1 = c.texto(QStringLiteral("REFERENTE1"));
        x.referente2 = c.texto(QStringLiteral("REFERENTE2"));
        x.valor = c.moeda(QStringLiteral("VALOR"));
        x.situacao = c.texto(QStringLiteral("SITUACAO"));
        r << x;
    }
    return r;
}

std::optional<Recibo> Recibos::ler(int codigo) {
    // The filter's default column 0 makes listar() match the text against CODIGO. The company
    // condition applies too, so another company's receipt isn't found by its code.
    FiltroRecibos f;
    f.texto = QString::number(codigo);
    const auto l = listar(f);
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

Recibo Recibos::novo(const QDate& hoje) {
    Recibo r;
    // The key is fixed before the first save, so saving the same object again updates its row
    // instead of adding one.
    r.codigo = static_cast<int>(proximaChave(m_conexao, QStringLiteral("RECIBO"), QStringLiteral("CODIGO")));
    r.empresa = empresaAtual();
    r.emissao = hoje;
    r.situacao = QStringLiteral("A");
    return r;
}

// Returns the first problem only, and text made of blanks counts as empty. The value and the
// second reference line aren't checked.
QString Recibos::validar(const Recibo& r) {
    if (r.nominal.trimmed().isEmpty())
        return QStringLiteral("Informe o campo Recebido de!");
    if (r.referente1.trimmed().isEmpty())
        return QStringLiteral("Informe o campo Referente a!");
    return QString();
}

void Recibos::gravar(const Recibo& r) {
    if (const QString m = validar(r); !m.isEmpty())
        throw Erro(m);
    Transacao t(m_conexao);
    // CODIGO alone decides between update and insert. SITUACAO is written as 'A' whatever the
    // receipt holds, a company of 0 becomes the current one, and texts are cut to 200 and 150
    // characters.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE OR INSERT INTO RECIBO (CODIGO, FKEMPRESA, DATA_EMISSAO, NOMINAL, REFERENTE1, "
            "REFERENTE2, VALOR, SITUACAO) VALUES (:C, :E, :D, :N, :R1, :R2, :V, 'A') MATCHING (CODIGO)"),
        {{QStringLiteral(":C"), r.codigo},
         {QStringLiteral(":E"), r.empresa ? r.empresa : empresaAtual()},
         {QStringLiteral(":D"), r.emissao},
         {QStringLiteral(":N"), r.nominal.left(200)},
         {QStringLiteral(":R1"), r.referente1.left(150)},
         {QStringLiteral(":R2"), r.referente2.left(150)},
         {QStringLiteral(":V"), r.valor.rounded(2).toString(2)}});
    t.commit();
}

// With no row for the company all the fields stay empty, and the receipt is still printable.
EmpresaRecibo Recibos::empresa() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE FROM EMPRESA "
                              "WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresaAtual()).executar();
    EmpresaRecibo e;
    if (c.proximo()) {
        e.fantasia = c.texto(QStringLiteral("FANTASIA"));
        e.endereco = c.texto(QStringLiteral("ENDERECO"));
        e.numero = c.texto(QStringLiteral("NUMERO"));
        e.bairro = c.texto(QStringLiteral("BAIRRO"));
        e.cidade = c.texto(QStringLiteral("CIDADE"));
        e.uf = c.texto(QStringLiteral("UF"));
        e.fone = c.texto(QStringLiteral("FONE"));
    }
    return e;
}

// Only "S" turns the search inside names on; a missing company row gives false. The caller copies
// the answer into FiltroRecibos, since listar() doesn't ask for it.
bool Recibos::pesquisaPorParte() {
    Consulta c(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresaAtual()).executar();
    return c.proximo() && c.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
}

} // namespace ortaga::financeiro

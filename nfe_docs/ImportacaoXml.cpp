#include "ImportacaoXml.h"

#include "CompraImportada.h"
#include "CompraPorChave.h"
#include "Erro.h"
#include "FornecedoresCompra.h"
#include "ImportacaoNFCe.h"
#include "NotaFornecedor.h"
#include "Numerador.h"
#include "Produtos.h"
#include "ProdutosCompra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ortaga::nfe {

namespace {

using compras::ItemNota;
using compras::NotaFornecedor;
using pos_fiscal::DocumentoImportado;
using pos_fiscal::ItemImportado;

// Upper case for the letters a to z only, as the register keeps names.
QString maiusculas(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QVariant dinheiro(Currency v) {
    return v.toString(2);
}

bool existeNFeComChave(const Conexao& conexao, const QString& chave) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM NFE_MASTER WHERE CHAVE = :K"));
    c.bind(QStringLiteral(":K"), chave).executar();
    return c.proximo();
}

// An imported NF-e: authorised ("2"), its items marked BLOQUEADO "S" and kept out of stock (GERA_ES "N").
int gravarNFeImportada(Conexao& conexao, const DocumentoImportado& d) {
    Transacao t(conexao);
    const int codigo =
        static_cast<int>(proximaChave(conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("CODIGO")));
    try {
        conexao.executar(
            QStringLiteral(
                "INSERT INTO NFE_MASTER (CODIGO, SITUACAO, FKEMPRESA, FK_CAIXA, FK_USUARIO, FK_VENDEDOR, "
                "ID_EMITENTE, ID_CLIENTE, FLAG, DATA_EMISSAO, DATA_SAIDA, HORA_EMISSAO, HORA_SAIDA, NUMERO, "
                "MODELO, SERIE, CHAVE, PROTOCOLO, SUBTOTAL, DESCONTO, FRETE, SEGURO, OUTROS, TOTAL, "
                "BASEICMS, "
                "TOTALICMS, TOTALICMSPIS, TOTALICMSCOFINS, XML, AMBIENTE) VALUES (:C, '2', :E, 1, :U, 1, 1, "
                ":CL, "
                "'N', :D, :D2, :H, :H2, :N, :M, :S, :K, :P, :SUB, :DESC, :FR, :SEG, :OUT, :TOT, :BC, :ICMS, "
                ":PIS, "
                ":COF, :XML, :A)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":E"), d.empresa},
             {QStringLiteral(":U"), d.usuario},
             {QStringLiteral(":CL"), d.cliente},
             {QStringLiteral(":D"), d.emissao},
             {QStringLiteral(":D2"), d.emissao},
             {QStringLiteral(":H"), d.horaEmissao},
             {QStringLiteral(":H2"), d.horaSaida},
             {QStringLiteral(":N"), d.numero},
             {QStringLiteral(":M"), d.modelo.left(10)},
             {QStringLiteral(":S"), d.serie.left(10)},
             {QStringLiteral(":K"), d.chave},
             {QStringLiteral(":P"), d.protocolo.left(20)},
             {QStringLiteral(":SUB"), dinheiro(d.subtotal)},
             {QStringLiteral(":DESC"), dinheiro(d.desconto)},
             {QStringLiteral(":FR"), dinheiro(d.frete)},
             {QStringLiteral(":SEG"), dinheiro(d.seguro)},
             {QStringLiteral(":OUT"), dinheiro(d.outros)},
             {QStringLiteral(":TOT"), dinheiro(d.total)},
             {QStringLiteral(":BC"), dinheiro(d.baseIcms)},
             {QStringLiteral(":ICMS"), dinheiro(d.totalIcms)},
             {QStringLiteral(":PIS"), dinheiro(d.totalPis)},
             {QStringLiteral(":COF"), dinheiro(d.totalCofins)},
             {QStringLiteral(":XML"), d.xml},
             {QStringLiteral(":A"), d.ambiente}});
    } catch (const ErroBanco& e) {
        // Number and series are the company's once (an NF-e typed in the program may hold them).
        if (e.chaveDuplicada())
            throw Erro(
                QStringLiteral("Já existe uma NF-e com o número %1 na série %2!").arg(d.numero).arg(d.serie));
        throw;
    }
    for (const ItemImportado& i : d.itens) {
        const qint64 item = proximaChave(conexao, QStringLiteral("NFE_DETALHE"), QStringLiteral("CODIGO"));
        conexao.executar(
            QStringLiteral(
                "INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, ITEM, NCM, CEST, CFOP, UNIDADE, QTD, "
                "PRECO, TOTAL, COD_BARRA, DESCONTO, FRETE, SEGURO, DESPESAS, GERA_ES, BLOQUEADO, CST, CSOSN, "
                "BASE_ICMS, ALIQ_ICMS, VALOR_ICMS, CST_PIS, BASE_PIS_ICMS, ALIQ_PIS_ICMS, VALOR_PIS_ICMS, "
                "CST_COFINS, BASE_COFINS_ICMS, ALIQ_COFINS_ICMS, VALOR_COFINS_ICMS) VALUES (:C, :F, :P, :I, "
                ":NCM, :CEST, :CFOP, :UN, :Q, :PR, :TOT, :CB, :DESC, :FR, :SEG, :DESP, 'N', 'S', :CST, "
                ":CSOSN, "
                ":BC, :AL, :VL, :CP, :BP, :AP, :VP, :CC, :BCC, :ACC, :VCC)"),
            {{QStringLiteral(":C"), item},
             {QStringLiteral(":F"), codigo},
             {QStringLiteral(":P"), i.produto},
             {QStringLiteral(":I"), i.item},
             {QStringLiteral(":NCM"), i.ncm.left(10)},
             {QStringLiteral(":CEST"), i.cest.left(8)},
             {QStringLiteral(":CFOP"), i.cfop.left(4)},
             {QStringLiteral(":UN"), i.unidade.left(3)},
             {QStringLiteral(":Q"), i.qtd.toString(3)},
             {QStringLiteral(":PR"), i.preco.toString(3)},
             {QStringLiteral(":TOT"), dinheiro(i.total)},
             {QStringLiteral(":CB"), i.codBarra.left(20)},
             {QStringLiteral(":DESC"), dinheiro(i.desconto)},
             {QStringLiteral(":FR"), dinheiro(i.frete)},
             {QStringLiteral(":SEG"), dinheiro(i.seguro)},
             {QStringLiteral(":DESP"), dinheiro(i.outros)},
             {QStringLiteral(":CST"), i.cst.left(3)},
             {QStringLiteral(":CSOSN"), i.csosn.left(4)},
             {QStringLiteral(":BC"), dinheiro(i.baseIcms)},
             {QStringLiteral(":AL"), dinheiro(i.aliqIcms)},
             {QStringLiteral(":VL"), dinheiro(i.valorIcms)},
             {QStringLiteral(":CP"), i.cstPis.left(2)},
             {QStringLiteral(":BP"), dinheiro(i.basePis)},
             {QStringLiteral(":AP"), dinheiro(i.aliqPis)},
             {QStringLiteral(":VP"), dinheiro(i.valorPis)},
             {QStringLiteral(":CC"), i.cstCofins.left(2)},
             {QStringLiteral(":BCC"), dinheiro(i.baseCofins)},
             {QStringLiteral(":ACC"), dinheiro(i.aliqCofins)},
             {QStringLiteral(":VCC"), dinheiro(i.valorCofins)}});
    }
    t.commit();
    return codigo;
}

// The file `arquivo` of `pasta`, only when it is a plain name of a file lying in that very folder (no
// separator, no "..", no link leading elsewhere).
QString caminhoSeguro(const QString& pasta, const QString& arquivo) {
    if (arquivo.isEmpty() || arquivo.contains(QLatin1Char('/')) || arquivo.contains(QLatin1Char('\\')) ||
        arquivo == QLatin1String(".") || arquivo == QLatin1String("..") || arquivo.contains(QChar(0)))
        throw Erro(QStringLiteral("Nome de arquivo inválido!"));
    const QFileInfo info(QDir(pasta), arquivo);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !info.isFile())
        throw Erro(QStringLiteral("Arquivo não encontrado!"));
    if (QFileInfo(real).absolutePath() != QDir(pasta).canonicalPath())
        throw Erro(QStringLiteral("Nome de arquivo inválido!"));
    return real;
}

// The customer (recipient) of a sale, the supplier (issuer) of a purchase: found by document or registered
// now; a sale to a consumer not identified (or a foreign recipient) goes to the company's default customer.
QVariant parteDaNota(Conexao& conexao, const Sessao& sessao, TipoImportacao tipo, const NotaFornecedor& nota,
                     const QVariant& clientePadrao, const QDate& hoje) {
    const bool venda = tipo != TipoImportacao::Compra;
    QVariant parte;
    const QString digitos = compras::soDigitos(venda ? nota.destCnpjCpf : nota.emitCnpjCpf);
    if (digitos.size() == 11 || digitos.size() == 14) {
        const QString documento = pessoas::documentoFormatado(digitos);
        pessoas::FornecedoresCompra pessoas(conexao);
        if (const auto achada = pessoas.porDocumento(documento)) {
            parte = *achada;
        } else {
            pessoas::NovoFornecedor p;
            p.empresa = sessao.empresa;
            p.cnpj = documento;
            p.fisica = digitos.size() == 11;
            p.cliente = venda;
            const QString nome = catalogo::semAcentos(venda ? nota.destXNome : nota.xNome);
            p.razao = nome;
            p.fantasia = venda ? nome : catalogo::semAcentos(nota.xFant);
            p.ie = venda ? nota.destIE : nota.IE;
            p.endereco = catalogo::semAcentos(venda ? nota.destXLgr : nota.xLgr);
            p.numero = venda ? nota.destNro : nota.nro;
            p.bairro = tipo == TipoImportacao::NFCe
                           ? maiusculas(nota.destXBairro)
                           : catalogo::semAcentos(venda ? nota.destXBairro : nota.xBairro);
            p.municipio = maiusculas(venda ? nota.destXMun : nota.xMun);
            p.codmun = (venda ? nota.destCMun : nota.cMun).toInt();
            p.uf = maiusculas(venda ? nota.destUF : nota.UF);
            // CEPs starting with 0 keep their eight digits.
            const QString cep = compras::soDigitos(venda ? nota.destCEP : nota.CEP);
            p.cep = cep.isEmpty() ? QString() : cep.rightJustified(8, QLatin1Char('0'));
            p.fone = venda ? nota.destFone : nota.fone;
            p.isento = venda && !p.fisica ? QStringLiteral("0") : QStringLiteral("2");
            if (venda)
                p.regimeTributario = QStringLiteral("SIMPLES");
            parte = pessoas.cadastrar(p, hoje);
        }
    } else if (venda) {
        // A consumer not identified (or a foreign recipient): the company's default customer.
        parte = clientePadrao;
    } else {
        throw Erro(QStringLiteral("CNPJ/CPF do emitente da NFe inválido!"));
    }
    return parte;
}

// The products of the items, found by description (and barcode) or registered now.
QList<int> produtosDaNota(Conexao& conexao, const Sessao& sessao, const NotaFornecedor& nota,
                          const QDate& hoje) {
    catalogo::ProdutosCompra produtosCompra(conexao);
    catalogo::Produtos produtos(conexao);
    QList<int> codigos;
    for (const ItemNota& i : nota.itens) {
        const QString descricao = maiusculas(i.xProd.left(100).trimmed());
        const bool comBarras = !i.cEAN.trimmed().isEmpty() && i.cEAN != catalogo::SemGtin;
        if (const auto achado = produtosCompra.porDescricao(descricao, comBarras ? i.cEAN : QString())) {
            codigos << *achado;
            continue;
        }
        catalogo::Produto p = produtos.novo(sessao.empresa, hoje);
        try {
            p.definir(QStringLiteral("DESCRICAO"), catalogo::semAcentos(i.xProd.trimmed()).left(100));
            p.definir(QStringLiteral("CODBARRA"), i.cEAN.left(20));
            p.definir(QStringLiteral("UNIDADE"), i.uCom.left(3));
            p.definir(QStringLiteral("NCM"), i.NCM);
            p.definir(QStringLiteral("CEST"), i.CEST.isEmpty() ? QVariant() : QVariant(i.CEST));
            const Currency preco = i.vUnCom.to<Currency>(Rounding::HalfAwayFromZero);
            p.definir(QStringLiteral("PR_VENDA"), preco);
            p.definir(QStringLiteral("PR_CUSTO"), preco);
            p.definir(QStringLiteral("QTD_MIN"), 1);
            p.definir(QStringLiteral("GRUPO"), 1);
            p.definir(QStringLiteral("MARGEM"), 0);
            p.definir(QStringLiteral("ORIGEM"), 0);
            p.definir(QStringLiteral("TIPO"), catalogo::TipoPadrao);
            produtos.gravar(p, true, hoje);
            produtos.liberar(p.codigo());
        } catch (const std::exception& e) {
            produtos.liberar(p.codigo());
            throw Erro(QStringLiteral("Produto %1: %2").arg(i.xProd.trimmed(), mensagemDe(e)));
        }
        codigos << p.codigo();
    }
    return codigos;
}

// The document as the company's own NFC-e or NF-e.
void gravarVenda(Conexao& conexao, const Sessao& sessao, TipoImportacao tipo, const NotaFornecedor& nota,
                 const QVariant& parte, const QList<int>& codigos) {
    const QString chave = nota.chave();
    DocumentoImportado d;
    d.empresa = sessao.empresa;
    d.usuario = sessao.usuario;
    d.cliente = parte;
    d.emissao = nota.dhEmi;
    d.horaEmissao = nota.hSaiEnt.isValid() ? nota.hSaiEnt : nota.hEmi;
    d.horaSaida = d.horaEmissao;
    d.numero = nota.nNF.toInt();
    d.modelo = QString::number(nota.mod);
    d.serie = nota.serie;
    d.chave = chave;
    d.protocolo = nota.nProt;
    d.xml = nota.xml;
    d.ambiente = nota.tpAmb == 2 ? 1 : 0;
    d.subtotal = nota.vProd;
    d.desconto = nota.vDesc;
    d.frete = nota.vFrete;
    d.seguro = nota.vSeg;
    d.outros = nota.vOutro;
    d.total = nota.vNF;
    d.baseIcms = nota.vBC;
    d.totalIcms = nota.vICMS;
    d.totalPis = nota.vPIS;
    d.totalCofins = nota.vCOFINS;
    for (int n = 0; n < nota.itens.size(); ++n) {
        const ItemNota& i = nota.itens.at(n);
        ItemImportado x;
        x.produto = codigos.at(n);
        x.item = n + 1;
        x.ncm = i.NCM;
        x.cest = i.CEST;
        x.cfop = i.CFOP;
        x.unidade = i.uCom;
        x.qtd = i.qCom;
        x.preco = i.vUnCom;
        x.total = i.vProd;
        x.codBarra = i.cEAN;
        x.desconto = i.vDesc;
        x.frete = i.vFrete;
        x.seguro = i.vSeg;
        x.outros = i.vOutro;
        x.cst = i.orig + i.CST;
        x.csosn = i.CSOSN;
        x.baseIcms = i.vBC;
        x.aliqIcms = i.pICMS;
        x.valorIcms = i.vICMS;
        x.cstPis = i.cstPis;
        x.basePis = i.vBCPis;
        x.aliqPis = i.pPIS;
        x.valorPis = i.vPIS;
        x.cstCofins = i.cstCofins;
        x.baseCofins = i.vBCCofins;
        x.aliqCofins = i.pCOFINS;
        x.valorCofins = i.vCOFINS;
        d.itens << x;
    }
    if (tipo == TipoImportacao::NFCe)
        pos_fiscal::gravarNFCeImportada(conexao, d);
    else
        gravarNFeImportada(conexao, d);
}

// The document as a finished purchase.
void gravarCompra(Conexao& conexao, const Sessao& sessao, const NotaFornecedor& nota, const QVariant& parte,
                  const QList<int>& codigos, const QString& ufEmpresa) {
    const QString chave = nota.chave();
    compras::CompraImportada c;
    c.empresa = sessao.empresa;
    c.fornecedor = parte.toInt();
    c.usuario = sessao.usuario;
    c.ufFornecedor =
        pessoas::FornecedoresCompra(conexao).ler(c.fornecedor).value_or(pessoas::FornecedorCompra{}).uf;
    c.ufEmpresa = ufEmpresa;
    c.crt = nota.CRT;
    c.emissao = nota.dhEmi;
    c.nrNota = nota.nNF;
    c.modelo = QString::number(nota.mod);
    c.serie = nota.serie;
    c.chave = chave;
    c.xml = nota.xml;
    c.subtotal = nota.vProd;
    c.frete = nota.vFrete;
    c.seguro = nota.vSeg;
    c.despesas = nota.vOutro;
    c.desconto = nota.vDesc;
    c.total = nota.vNF;
    c.baseIcm = nota.vBC;
    c.totalIcm = nota.vICMS;
    c.baseSt = nota.vBCST;
    c.totalSt = nota.vST;
    c.totalIpi = nota.vIPI;
    c.totalPis = nota.vPIS;
    c.totalCof = nota.vCOFINS;
    for (int n = 0; n < nota.itens.size(); ++n)
        c.itens << compras::ItemCompraImportado{codigos.at(n), nota.itens.at(n)};
    compras::gravarCompraImportada(conexao, c);
}

} // namespace

ImportacaoXml::ImportacaoXml(Conexao& conexao, const Sessao& sessao, TipoImportacao tipo,
                             std::function<QDate()> hoje)
    : m_conexao(conexao), m_sessao(sessao), m_tipo(tipo), m_hoje(std::move(hoje)) {}

int ImportacaoXml::modelo(TipoImportacao tipo) {
    return tipo == TipoImportacao::NFCe ? 65 : 55;
}

QStringList ImportacaoXml::listarArquivos(const QString& pasta) {
    if (pasta.isEmpty())
        return {};
    return QDir(pasta).entryList({QStringLiteral("*.*xml")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

ImportacaoXml::Empresa ImportacaoXml::empresa() {
    Empresa e;
    Consulta c(m_conexao,
               QStringLiteral("SELECT CNPJ, UF, ACEITA_XML_SEM_ICP FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (c.proximo()) {
        e.cnpj = c.texto(QStringLiteral("CNPJ"));
        e.uf = c.texto(QStringLiteral("UF"));
        e.aceitaCertificadoExterno =
            c.texto(QStringLiteral("ACEITA_XML_SEM_ICP")).trimmed() == QLatin1String("S");
    }
    Consulta p(m_conexao, QStringLiteral("SELECT CLIENTE_PADRAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (p.proximo() && !p.nulo(QStringLiteral("CLIENTE_PADRAO")) &&
        p.inteiro(QStringLiteral("CLIENTE_PADRAO")) > 0)
        e.clientePadrao = p.valor(QStringLiteral("CLIENTE_PADRAO"));
    return e;
}

ResultadoArquivo ImportacaoXml::importar(const QString& pasta, const QString& arquivo) {
    ResultadoArquivo r;
    const auto erro = [&](const QString& mensagem) { r.erros << arquivo + QLatin1Char('|') + mensagem; };
    QList<NotaFornecedor> notas;
    Empresa emp;
    try {
        QFile f(caminhoSeguro(pasta, arquivo));
        if (f.size() > compras::kTamanhoMaximoXml)
            throw Erro(QStringLiteral("Arquivo XML grande demais (mais de %1 MB)!")
                           .arg(compras::kTamanhoMaximoXml / (1024 * 1024)));
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível abrir o arquivo: ") + f.errorString());
        notas = compras::lerNotasFornecedor(f.readAll());
        emp = empresa();
    } catch (const std::exception& e) {
        erro(mensagemDe(e));
        return r;
    }

    const bool venda = m_tipo != TipoImportacao::Compra;
    const QDate hoje = m_hoje();
    for (const NotaFornecedor& nota : notas) {
        // A file holding several documents names the one that failed.
        const auto falha = [&](const QString& mensagem) {
            erro(notas.size() > 1 ? QStringLiteral("NF %1: %2").arg(nota.nNF, mensagem) : mensagem);
        };
        if (nota.mod != modelo(m_tipo)) {
            ++r.outroModelo;
            continue;
        }
        // A shop's archive goes back to layout 3.10.
        compras::ConferenciaNota conferencia;
        conferencia.layout310 = true;
        conferencia.semCertificado = emp.aceitaCertificadoExterno;
        const QString recusa = venda ? compras::verificarNotaEmitida(nota, emp.cnpj, conferencia)
                                     : compras::verificarNota(nota, emp.cnpj, conferencia);
        if (!recusa.isEmpty()) {
            falha(recusa);
            continue;
        }
        const QString aviso = emp.aceitaCertificadoExterno ? compras::verificarCertificado(nota) : QString();
        const QString chave = nota.chave();
        try {
            const bool existe =
                m_tipo == TipoImportacao::NFCe  ? pos_fiscal::existeNFCeComChave(m_conexao, chave)
                : m_tipo == TipoImportacao::NFe ? existeNFeComChave(m_conexao, chave)
                                                : compras::existeCompraComChave(m_conexao, chave);
            if (existe) {
                ++r.existentes;
                continue;
            }
            Transacao t(m_conexao);

            const QVariant parte = parteDaNota(m_conexao, m_sessao, m_tipo, nota, emp.clientePadrao, hoje);
            const QList<int> codigos = produtosDaNota(m_conexao, m_sessao, nota, hoje);
            if (venda)
                gravarVenda(m_conexao, m_sessao, m_tipo, nota, parte, codigos);
            else
                gravarCompra(m_conexao, m_sessao, nota, parte, codigos, emp.uf);
            t.commit();
            ++r.importadas;
            if (!aviso.isEmpty())
                r.avisos << arquivo + QLatin1Char('|') +
                                (notas.size() > 1 ? QStringLiteral("NF %1: %2").arg(nota.nNF, aviso) : aviso);
        } catch (const std::exception& e) {
            falha(mensagemDe(e));
        }
    }
    return r;
}

} // namespace ortaga::nfe

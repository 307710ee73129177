#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <functional>

namespace ortaga::admin {

// Reads a JSON dataset {"colunas": [...], "linhas": [[...], ...], "tabela": "..."} as a stream: the rows come
// one at a time and only the one being read is held, whatever the size of the document. The columns must come
// before the rows (as the export writes them, keys in order). Each refusal is an ortaga::Erro in Portuguese
// naming `nome` and the byte where the text goes wrong.
class LinhasJson {
public:
    // Gives up to `maximo` bytes into `destino` and returns how many; 0 at the end. May throw ortaga::Erro.
    using Fonte = std::function<qint64(char* destino, qint64 maximo)>;
    // The most bytes one row, or one member other than the rows, may take.
    static constexpr qint64 MaxValor = 32ll * 1024 * 1024;

    LinhasJson(Fonte fonte, QString nome);

    // Reads up to the first row. The columns and the table's name are known then (what comes after the rows
    // is read by the last proxima()).
    void abrir();
    const QJsonArray& colunas() const { return m_colunas; }
    QString tabela() const { return m_tabela; }
    // The next row into `linha`; false after the last one, once the rest of the document has been read.
    bool proxima(QJsonArray& linha);
    // Number of the last row read, from 1.
    qint64 numero() const { return m_numero; }

private:
    int espiar();
    char tomar();
    void espacos();
    void esperar(char c);
    void capturar(QByteArray& saida);
    void membros(bool primeiro);
    [[noreturn]] void recusar(const QString& motivo) const;

    Fonte m_fonte;
    QString m_nome;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_consumidos = 0; // bytes before m_buffer
    bool m_fim = false;
    bool m_nasLinhas = false;
    bool m_acabou = false;
    bool m_temColunas = false;
    QJsonArray m_colunas;
    QString m_tabela;
    qint64 m_numero = 0;
    QByteArray m_valor;
};

} // namespace ortaga::admin

-- Mail log: one row per message sent or attempted from the letters' export
-- window, with the company (codemp), fiscal year (ejer), the day (fecha), the
-- recipient's key (empcli; empoper as well for payroll), addresses, subject,
-- attachment paths, state (1 sent, 0 not sent, 2 handed to the mail client by
-- the general settings) and the computer (usuario).
CREATE TABLE IF NOT EXISTS registrocorreo (
    codemp INTEGER,
    ejer INTEGER,
    fecha DATE,
    empcli VARCHAR(20),
    empoper VARCHAR(20),
    para VARCHAR(250),
    asunto VARCHAR(64),
    adjuntos VARCHAR(2000),
    estado VARCHAR(1),
    usuario VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS registrocorreo_ejer ON registrocorreo (ejer, codemp, empcli);

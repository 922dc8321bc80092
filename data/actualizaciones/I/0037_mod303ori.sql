-- Filed 303 returns replaced by a complementary return of the same period: the
-- original row as it was filed, with the shape of mod303.
CREATE TABLE IF NOT EXISTS mod303ori AS SELECT * FROM mod303 WHERE 1 = 0;

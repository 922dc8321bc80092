-- Who did each action: the database login and the workstation ("login@workstation"),
-- wider than the 15 characters of a user's name. The other engine keeps any length.
ALTER TABLE histmod ALTER COLUMN usu TYPE VARCHAR(100);
